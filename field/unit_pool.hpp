#pragma once
// The battle's 1,000 unit slots: each unit's sprites, kind, variant and health, and the slot a recruit takes.

#include <array>
#include <cstdint>

#include "engine/node.hpp"
#include "engine/sprite.hpp"
#include "field/free_slots.hpp"

using UnitId = SlotId<struct UnitTag>;

// A slot is free (kind 0), holds a live unit (kind 1..12, the class index + 1) or a falling one
// (kFallenKind) that keeps its slot until its fall ends. A recruit takes the lowest free slot.
class UnitPool {
  public:
    static constexpr int kSlots = 1000;
    static constexpr std::int32_t kFallenKind = 100;

    struct Unit {
        engine::SpritePtr sprite;
        // The current attack cycle's effect and weapon, each removed when the next cycle begins.
        engine::SpritePtr effect;
        engine::NodePtr buki;
        std::int32_t variant = 0;
        std::int32_t hp = 0;
    };

    // What the slot's cycles take again, so a cycle allocates nothing: the steps run on the unit,
    // its weapon and its effect, and the weapon and effect sprites while they are off the field.
    // Kept apart from the units: the frame's loops over the slots never read these.
    struct CycleParts {
        engine::ActionPtr unitSteps;
        engine::ActionPtr bukiSteps;
        engine::ActionPtr effectSteps;
        engine::SpritePtr bukiSprite;
        engine::SpritePtr effectSprite;
    };

    static bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }

    Unit& operator[](int slot) { return units_[static_cast<std::size_t>(slot)]; }
    const Unit& operator[](int slot) const { return units_[static_cast<std::size_t>(slot)]; }

    CycleParts& cycleParts(int slot) { return cycleParts_[static_cast<std::size_t>(slot)]; }

    std::int32_t kind(int slot) const { return kind_[static_cast<std::size_t>(slot)]; }
    // Live: on the field and not falling. Kinds above the classes count as live, as they always have.
    bool isLive(int slot) const { return kind(slot) >= 1 && kind(slot) <= kLastLiveKind; }
    bool isFree(int slot) const { return kind(slot) == 0; }

    // Gives the lowest free slot to a unit of `kind` and names it lastUnitNo; an invalid handle
    // (index -1) when all 1,000 are taken.
    UnitId recruit(std::int32_t kind);
    // The unit starts falling: it keeps its slot but is no longer live.
    void fall(int slot);
    // Ends the slot's occupant: kind 0, no sprite, and every handle to it stale.
    void release(int slot);

    UnitId id(int slot) const { return free_.id<UnitTag>(slot); }
    bool isCurrent(UnitId id) const { return free_.isCurrent(id); }
    // Rises at every recruit and release: what was copied from the pool at one count still
    // names every unit that can be live.
    std::uint64_t occupantChanges() const { return occupantChanges_; }

    // A live unit's sprite and the z-order the depth sort last gave it, by slot: the frame's sort
    // (and the unit grid's copy) read this one array and each sprite's position, not the units
    // and a second line of every sprite. It holds while a live unit's sprite, once given, is
    // replaced only by a new recruit and its z-order changed only through here.
    struct Depth {
        engine::Sprite* sprite = nullptr;  // none: no live unit with a sprite
        int z = 0;
    };
    // The depths, taking in first the sprites given to the units recruited since (with the
    // z-orders they came with).
    std::array<Depth, kSlots>& depths() {
        if (unsettledAny_) settleDepths();
        return depths_;
    }

    // The slot of the latest recruit.
    std::int32_t lastUnitNo = 0;
    // The units on the field as the game counts them: up at each recruit, down at each fall.
    std::int32_t battleCnt = 0;

  private:
    static constexpr std::int32_t kLastLiveKind = 99;
    static constexpr int kSlotWords = (kSlots + 63) / 64;

    void settleDepths();

    std::array<Unit, kSlots> units_{};
    std::array<CycleParts, kSlots> cycleParts_{};
    std::array<std::int32_t, kSlots> kind_{};
    FreeSlots free_{kSlots};
    std::uint64_t occupantChanges_ = 0;
    std::array<Depth, kSlots> depths_{};
    // Recruits whose sprites the depths have not taken in yet, as bits, lowest slot first.
    std::array<std::uint64_t, kSlotWords> unsettled_{};
    bool unsettledAny_ = false;
};
