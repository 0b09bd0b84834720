#include "platform/Memory.h"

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
    constexpr std::size_t region = std::size_t(30) << 20;
    // Blocks below 32 MB from the heap instead of mappings of their own, and the heap not given back
    // when they are freed: the region marked below is then where they come from, again and again.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TRIM_THRESHOLD, 64 << 20) == 0)
        return;
    void* block = std::malloc(region);
    if (!block)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (at + page - 1) & ~std::uintptr_t(page - 1);
    const std::uintptr_t to = (at + region) & ~std::uintptr_t(page - 1);
    // Only a hint: where it fails, the pages stay small.
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(block);
#endif
}

} // namespace platform
