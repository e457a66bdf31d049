#pragma once
// Which slots of a fixed pool are free, the order they are handed out in, and each slot's generation.

#include <cstdint>
#include <vector>

#include "field/slot_id.hpp"

// The game's rules name the slot a new occupant takes: the lowest free one for most pools, the
// highest for the tap effects. A heap of the free slots gives exactly that slot without a scan.
class FreeSlots {
  public:
    enum class Order { lowestFirst, highestFirst };

    explicit FreeSlots(int count, Order order = Order::lowestFirst);

    int count() const { return static_cast<int>(generation_.size()); }
    bool isSlot(int slot) const { return slot >= 0 && slot < count(); }
    bool isFree(int slot) const { return isSlot(slot) && free_[static_cast<std::size_t>(slot)]; }
    bool hasFree() const { return !heap_.empty(); }

    // Takes the next free slot in the pool's order; -1 when every slot is taken.
    int take();
    // Frees a taken slot and ends its generation; a free slot or an index outside the pool is left.
    void release(int slot);

    std::uint32_t generation(int slot) const { return generation_[static_cast<std::size_t>(slot)]; }

    template <class Tag>
    SlotId<Tag> id(int slot) const {
        return {slot, generation(slot)};
    }
    // True while the slot the handle names is still taken by the occupant it was made for.
    template <class Tag>
    bool isCurrent(SlotId<Tag> id) const {
        return isSlot(id.index) && !isFree(id.index) && generation(id.index) == id.generation;
    }

  private:
    bool before(int a, int b) const;

    Order order_;
    std::vector<int> heap_;
    std::vector<std::uint32_t> generation_;
    std::vector<bool> free_;
};
