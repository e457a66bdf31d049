// The free-slot heap of the battle's pools.

#include "field/free_slots.hpp"

#include <algorithm>

// Hands out slots from a heap of free indices and takes them back; free_ mirrors the heap's
// contents, so releasing a slot twice cannot queue it twice. A negative count gives an empty pool.
FreeSlots::FreeSlots(int count, Order order)
    : order_(order),
      generation_(static_cast<std::size_t>(std::max(count, 0)), 0),
      free_(static_cast<std::size_t>(std::max(count, 0)), true) {
    heap_.reserve(generation_.size());
    for (int i = 0; i < this->count(); ++i) heap_.push_back(i);
    std::make_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return before(a, b); });
}

// The heap keeps at its front the slot that comes first in the pool's order.
bool FreeSlots::before(int a, int b) const {
    // Standard heaps keep the greatest element in front, so lowestFirst turns the compare round:
    // before(7, 2) is true, which ranks 2 above 7.
    return order_ == Order::lowestFirst ? a > b : a < b;
}

int FreeSlots::take() {
    if (heap_.empty()) return -1;
    std::pop_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return before(a, b); });
    const int slot = heap_.back();
    heap_.pop_back();
    free_[static_cast<std::size_t>(slot)] = false;
    return slot;
}

void FreeSlots::release(int slot) {
    if (!isSlot(slot) || isFree(slot)) return;
    // Handles made for the leaving occupant stop matching from here on, even once the slot is
    // taken again.
    ++generation_[static_cast<std::size_t>(slot)];
    free_[static_cast<std::size_t>(slot)] = true;
    heap_.push_back(slot);
    std::push_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return before(a, b); });
}
