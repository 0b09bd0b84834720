#pragma once
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace platform {

// Memory for data that lives as long as its owner and is not freed piece by piece: a large menu file's
// text, its lines and the lists of views into it. Taken from the system in blocks whole multiples of
// 2 MB, aligned to that and advised for large pages, so that a menu of 100,000 entries costs a handful
// of page faults instead of thousands (on a virtual machine each fault of a 4 KB page traps to the host).
// Everything goes back to the system at once when the arena goes; nothing else in the process is
// affected. What is freed before stays taken. One thread at a time allocates.
class PageArena final : public std::pmr::memory_resource {
public:
    PageArena() = default;
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;
    ~PageArena() override;

    // Bytes taken from the system, and bytes handed out and not given back.
    std::size_t reserved() const;
    std::size_t used() const { return used_; }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    struct Block {
        char* base;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t used_ = 0;
};

// Hands the heap's free memory back to the system, after a burst of allocations has ended (the
// thumbnails made, a build done): the C library keeps freed memory at the top of its heaps otherwise.
void releaseFreeMemory();

// The resident memory of this process in bytes, 0 where it cannot be known.
std::size_t residentBytes();

} // namespace platform
