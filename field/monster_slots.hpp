#pragma once
// The battle's 30 monster slots: each standing monster's sprite, rank and strike effect, and the slot a spawn
// takes.

#include <array>
#include <cstdint>

#include "engine/sprite.hpp"

// Which slots hold a monster is saved (the store's show_enemy_kbn, -1 for an empty slot) and may
// change under the field at a load or a new game, so the saved kinds are the only record of it:
// the pool reads them rather than keeping a free list that could disagree with the save.
class MonsterSlots {
  public:
    static constexpr int kSlots = 30;
    static constexpr std::int32_t kEmpty = -1;

    struct Monster {
        engine::SpritePtr sprite;
        // Taps left before it falls.
        std::int32_t rank = 0;
        // Its latest strike on a unit, removed when the strike's animation ends or the next begins.
        engine::SpritePtr attackEffect;
    };

    explicit MonsterSlots(std::array<std::int32_t, kSlots>& savedKinds) : kinds_(savedKinds) {}

    static bool isSlot(int i) { return i >= 0 && i < kSlots; }

    Monster& operator[](int i) { return monsters_[static_cast<std::size_t>(i)]; }
    const Monster& operator[](int i) const { return monsters_[static_cast<std::size_t>(i)]; }

    std::int32_t kind(int i) const { return kinds_[static_cast<std::size_t>(i)]; }
    void setKind(int i, std::int32_t kind) { kinds_[static_cast<std::size_t>(i)] = kind; }
    // The lowest empty slot below `cap` (the spawn cap of the moment), or -1.
    int firstEmpty(int cap) const;
    // The monster leaves the field: its sprite goes and its slot is saved as empty.
    void clear(int i);

  private:
    std::array<std::int32_t, kSlots>& kinds_;
    std::array<Monster, kSlots> monsters_{};
};
