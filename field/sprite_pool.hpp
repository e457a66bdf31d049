#pragma once
// A fixed pool of short-lived sprites (tap strikes, ripples): the entry a new one takes and its removal.

#include <array>
#include <cstdint>

#include "engine/sprite.hpp"
#include "field/free_slots.hpp"

using SpritePoolId = SlotId<struct SpritePoolTag>;

// An entry is busy from take() until its sprite is released. With every entry busy, a new sprite
// takes back entry 0, removing the sprite there, so a release kept for that one does nothing.
template <int N>
class SpritePool {
  public:
    static constexpr int kSlots = N;

    explicit SpritePool(FreeSlots::Order order) : free_(N, order) {}

    SpritePoolId take() {
        if (!free_.hasFree()) release(free_.id<SpritePoolTag>(kTakenBack));
        return free_.id<SpritePoolTag>(free_.take());
    }
    // Taken by value and moved in; the check misses a move inside a class template.
    void place(SpritePoolId id, engine::SpritePtr sprite) {  // NOLINT(performance-unnecessary-value-param)
        if (isCurrent(id)) sprites_[static_cast<std::size_t>(id.index)] = std::move(sprite);
    }
    // Removes the entry's sprite from the field and frees the entry; a stale handle does nothing.
    void release(SpritePoolId id) {
        if (!isCurrent(id)) return;
        auto& sprite = sprites_[static_cast<std::size_t>(id.index)];
        if (sprite) sprite->removeFromParent();
        sprite.reset();
        free_.release(id.index);
    }

    const engine::SpritePtr& operator[](int k) const { return sprites_[static_cast<std::size_t>(k)]; }
    const std::array<engine::SpritePtr, N>& sprites() const { return sprites_; }
    bool isCurrent(SpritePoolId id) const { return free_.isCurrent(id); }

  private:
    static constexpr int kTakenBack = 0;

    std::array<engine::SpritePtr, N> sprites_{};
    FreeSlots free_;
};
