#pragma once
// The demon lord's 50 effect slots: each effect's sprite and attack kind, and the slot a new one takes.

#include <array>
#include <cstdint>

#include "engine/sprite.hpp"
#include "field/free_slots.hpp"

using MaouAttackId = SlotId<struct MaouAttackTag>;

// A slot is busy from take() until its effect is removed. A new effect takes the lowest free
// slot; with all 50 busy it takes back slot 0, removing that effect and so its remaining hits.
class MaouAttackSlots {
  public:
    static constexpr int kSlots = 50;

    static bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }

    // Takes the slot for a new effect and names it nextAttackNo.
    MaouAttackId take();
    // The taken slot's effect; a stale handle places nothing.
    void place(MaouAttackId id, engine::SpritePtr sprite, std::int32_t kind);
    // Removes the slot's effect from the field and frees the slot. The kind stays as it was.
    void remove(int slot);

    const engine::SpritePtr& sprite(int slot) const { return sprite_[static_cast<std::size_t>(slot)]; }
    std::int32_t kind(int slot) const { return kind_[static_cast<std::size_t>(slot)]; }
    void setKind(int slot, std::int32_t kind) { kind_[static_cast<std::size_t>(slot)] = kind; }
    bool isBusy(int slot) const { return isSlot(slot) && !free_.isFree(slot); }

    MaouAttackId id(int slot) const { return free_.id<MaouAttackTag>(slot); }
    bool isCurrent(MaouAttackId id) const { return free_.isCurrent(id); }

    // The slot of the latest effect.
    std::int32_t nextAttackNo = 0;

  private:
    static constexpr int kTakenBack = 0;

    std::array<engine::SpritePtr, kSlots> sprite_{};
    std::array<std::int32_t, kSlots> kind_{};
    FreeSlots free_{kSlots};
};
