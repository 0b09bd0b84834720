#include "platform/Memory.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace platform {

void preferLargePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t page = std::size_t(2) << 20;
    // A build of 100,000 entries lives in about this much; only the pages touched are taken.
    constexpr std::size_t block = std::size_t(30) << 20;
    constexpr int blocks = 4;
    // Blocks below 32 MB from the heap instead of mappings of their own, and the heap not given back
    // when they are freed: the region marked below is then where they come from, again and again.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TRIM_THRESHOLD, 160 << 20) == 0)
        return;
    std::array<void*, blocks> taken{};
    for (void*& b : taken)
        b = std::malloc(block);
    // The blocks follow each other on the heap: marked as one span, or each on its own where not.
    std::uintptr_t from = 0, to = 0;
    const auto mark = [&] {
        from = (from + page - 1) & ~std::uintptr_t(page - 1);
        to &= ~std::uintptr_t(page - 1);
        // Only a hint: where it fails, the pages stay small.
        if (to > from)
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    };
    for (void* b : taken) {
        if (!b)
            continue;
        const auto at = reinterpret_cast<std::uintptr_t>(b);
        if (to != 0 && (at < to || at - to > 4096)) {
            mark();
            to = 0;
        }
        if (to == 0)
            from = at;
        to = at + block;
    }
    if (to != 0)
        mark();
    for (void* b : taken)
        std::free(b);
#endif
}

} // namespace platform
