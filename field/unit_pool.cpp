// The unit pool's slot rules.

#include "field/unit_pool.hpp"

UnitId UnitPool::recruit(std::int32_t kind) {
    if (kind == 0) return {};  // kind 0 is a free slot's mark
    const int slot = free_.take();
    if (slot < 0) return {};
    kind_[static_cast<std::size_t>(slot)] = kind;
    ++occupantChanges_;
    lastUnitNo = slot;
    return id(slot);
}

void UnitPool::fall(int slot) {
    if (!isSlot(slot) || isFree(slot)) return;
    kind_[static_cast<std::size_t>(slot)] = kFallenKind;
}

void UnitPool::release(int slot) {
    if (!isSlot(slot) || isFree(slot)) return;
    kind_[static_cast<std::size_t>(slot)] = 0;
    ++occupantChanges_;
    (*this)[slot].sprite.reset();
    free_.release(slot);
}
