// The free lists behind the action allocator: one per 16-byte size class, fed from shared chunks.

#include "engine/action_pool.hpp"

#include <array>
#include <cstdlib>

namespace engine::action_pool {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestBlock / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

// With the address sanitizer on, every block comes from the heap: a block used after it was given
// back must be caught, not handed to the next action.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::size_t made = 0;
    std::size_t freeCount = 0;
};

struct Pool {
    std::array<SizeClass, kClasses> classes;
    // New blocks of every class are cut one at a time from the same chunk, in the order they are
    // asked for: the parts of one action, made together, lie next to each other as the steps
    // read them.
    unsigned char* next = nullptr;
    std::size_t left = 0;
};

// Never destroyed: actions held by static objects are given back after every destructor ran.
Pool& pool() {
    static auto* const all = new Pool();
    return *all;
}

std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}

void* cut(Pool& p, std::size_t blockBytes) {
    if (p.left < blockBytes) {
        // What is left of the old chunk (less than one block) is not worth a list of its own.
        p.next = static_cast<unsigned char*>(::operator new(kChunkBytes));
        p.left = kChunkBytes;
    }
    void* const block = p.next;
    p.next += blockBytes;
    p.left -= blockBytes;
    return block;
}

}  // namespace

void* take(std::size_t bytes) {
    if (!kPooled || bytes > kLargestBlock) return ::operator new(bytes);
    Pool& p = pool();
    SizeClass& c = p.classes[classOf(bytes)];
    if (c.free == nullptr) {
        ++c.made;
        return cut(p, (classOf(bytes) + 1) * kGrain);
    }
    FreeBlock* const block = c.free;
    c.free = block->next;
    --c.freeCount;
    return block;
}

void give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (!kPooled || bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = pool().classes[classOf(bytes)];
    auto* const freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
    ++c.freeCount;
}

Counts counts() {
    Counts all;
    for (const SizeClass& c : pool().classes) {
        all.made += c.made;
        all.free += c.freeCount;
    }
    return all;
}

}  // namespace engine::action_pool
