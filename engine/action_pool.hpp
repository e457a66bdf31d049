#pragma once
// Free lists of small blocks for actions and their parts: steady play reuses blocks, never the heap.

#include <cstddef>
#include <memory>
#include <new>

namespace engine::action_pool {

// The largest block the lists keep; anything bigger goes to the heap.
inline constexpr std::size_t kLargestBlock = 256;

// A block of at least `bytes` bytes, aligned for any type. Taken from the free list of its size
// class, which grows in chunks and never gives memory back: a game keeps about as many actions
// alive from one minute to the next.
void* take(std::size_t bytes);
// Puts a block taken with the same size back on its list.
void give(void* block, std::size_t bytes) noexcept;

// Blocks of every class cut from the system so far, and those on the free lists now (none of
// either when blocks come from the heap, as under the address sanitizer).
struct Counts {
    std::size_t made = 0;
    std::size_t free = 0;
};
Counts counts();

// An allocator over the free lists, for allocate_shared and the containers of the actions.
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// make_shared with the object and its count in one pooled block.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::action_pool
