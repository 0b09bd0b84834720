#include "platform/Memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's heap stands in for the C library's: it is the one to empty.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// A mapping of `size` bytes (a multiple of 2 MB) starting on a 2 MB boundary.
char* mapAligned(std::size_t size) {
    const std::size_t span = size + kLargePage;
    void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = roundUp(at, kLargePage);
    if (aligned > at)
        ::munmap(p, aligned - at);
    if (const std::size_t tail = at + span - (aligned + size))
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
#if defined(MADV_HUGEPAGE)
    // Only a hint: where large pages are off, the pages stay small.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<char*>(aligned);
}

} // namespace

PageArena::~PageArena() {
    for (const Block& b : blocks_)
        ::munmap(b.base, b.size);
}

std::size_t PageArena::reserved() const {
    std::size_t n = 0;
    for (const Block& b : blocks_)
        n += b.size;
    return n;
}

void* PageArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    bytes = std::max<std::size_t>(bytes, 1);
    auto at = reinterpret_cast<std::uintptr_t>(next_);
    at = roundUp(at, alignment);
    if (!next_ || at + bytes > reinterpret_cast<std::uintptr_t>(end_)) {
        // Each block at least as large as all before it, so a growing menu needs few of them.
        const std::size_t size = roundUp(std::max(bytes, reserved()), kLargePage);
        char* base = mapAligned(size);
        if (!base)
            throw std::bad_alloc();
        blocks_.push_back({base, size});
        next_ = base;
        end_ = base + size;
        at = reinterpret_cast<std::uintptr_t>(base);
    }
    next_ = reinterpret_cast<char*>(at + bytes);
    used_ += bytes;
    return reinterpret_cast<void*>(at);
}

void PageArena::do_deallocate(void*, std::size_t bytes, std::size_t) {
    used_ -= std::min(used_, std::max<std::size_t>(bytes, 1));
}

void releaseFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::size_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "re");
    if (!f)
        return 0;
    unsigned long size = 0, resident = 0;
    const int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return got == 2 ? std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace platform
