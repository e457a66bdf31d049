// The unit pool's slot rules.

#include "field/unit_pool.hpp"

#include <bit>

UnitId UnitPool::recruit(std::int32_t kind) {
    if (kind == 0) return {};  // kind 0 is a free slot's mark
    const int slot = free_.take();
    if (slot < 0) return {};
    kind_[static_cast<std::size_t>(slot)] = kind;
    ++occupantChanges_;
    // Its sprite comes after the recruit: the depths take it in at their next look.
    depths_[static_cast<std::size_t>(slot)] = {};
    unsettled_[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(slot) % 64);
    unsettledAny_ = true;
    lastUnitNo = slot;
    return id(slot);
}

void UnitPool::fall(int slot) {
    if (!isSlot(slot) || isFree(slot)) return;
    kind_[static_cast<std::size_t>(slot)] = kFallenKind;
    depths_[static_cast<std::size_t>(slot)] = {};
}

void UnitPool::release(int slot) {
    if (!isSlot(slot) || isFree(slot)) return;
    kind_[static_cast<std::size_t>(slot)] = 0;
    ++occupantChanges_;
    depths_[static_cast<std::size_t>(slot)] = {};
    (*this)[slot].sprite.reset();
    free_.release(slot);
}

void UnitPool::settleDepths() {
    bool waiting = false;
    for (int w = 0; w < kSlotWords; ++w) {
        std::uint64_t& word = unsettled_[static_cast<std::size_t>(w)];
        for (std::uint64_t bits = word; bits != 0; bits &= bits - 1) {
            const int slot = w * 64 + std::countr_zero(bits);
            const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(slot) % 64);
            const engine::SpritePtr& sprite = (*this)[slot].sprite;
            if (isLive(slot) && !sprite) {
                // Not given its sprite yet: looked at again next time.
                waiting = true;
                continue;
            }
            word &= ~bit;
            if (isLive(slot)) depths_[static_cast<std::size_t>(slot)] = {sprite.get(), sprite->zOrder()};
        }
    }
    unsettledAny_ = waiting;
}
