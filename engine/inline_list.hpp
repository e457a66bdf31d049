#pragma once
// InlineList, a short list kept inside its owner, moving to the heap only when it outgrows that.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// A list of up to N elements stored in place, contiguous like a vector: a node's running actions
// are read on every frame, and one block fewer to fetch per node is what the walk waits on least.
// Every slot up to the capacity holds a constructed element; those past the end are left empty
// (moved from). The list cannot be copied or moved, so its owner must stay put, as nodes do.
template <typename T, std::size_t N>
class InlineList {
  public:
    InlineList() { data_ = inline_.data(); }
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T& front() const { return data_[0]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T* data() const { return data_; }

    void push_back(T&& value) {
        if (size_ == capacity_) grow();
        data_[size_++] = std::move(value);
    }
    void assign(std::size_t n, const T& value) {
        clear();
        for (std::size_t i = 0; i < n; ++i) push_back(T(value));
    }
    void clear() {
        for (std::size_t i = 0; i < size_; ++i) data_[i] = T();
        size_ = 0;
    }
    // Removes the element at i; those after it move up, in order.
    void eraseAt(std::size_t i) {
        for (std::size_t j = i + 1; j < size_; ++j) data_[j - 1] = std::move(data_[j]);
        data_[--size_] = T();
    }
    // Removes the elements `drop` holds true for, keeping the others in order.
    template <typename Drop>
    void eraseIf(Drop drop) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (drop(data_[i])) continue;
            if (kept != i) data_[kept] = std::move(data_[i]);
            ++kept;
        }
        for (std::size_t i = kept; i < size_; ++i) data_[i] = T();
        size_ = static_cast<std::uint32_t>(kept);
    }

  private:
    void grow() {
        const std::uint32_t capacity = capacity_ * 2;
        auto bigger = std::make_unique<T[]>(capacity);
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = std::move(data_[i]);
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    // The pointer and the count first: a list of a few elements is read with its first one in
    // the owner's cache line.
    T* data_;  // set once inline_ is made
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    std::array<T, N> inline_{};
    std::unique_ptr<T[]> heap_;
};

}  // namespace engine
