#pragma once
// The ring of 300 damage numbers waiting to be shown, and the labels that show them.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/label.hpp"

// Writers fill the entry at damageWrite; the main loop shows entries from damageRead until it
// meets an empty one (kind 0). A writer that laps the reader overwrites the oldest entry. Kind:
// negative or 2001 and above = a hit on the demon lord; any other value = a plain number drawn
// with that value as z-order.
class DamageQueue {
  public:
    static constexpr int kSlots = 300;

    struct Entry {
        std::int64_t amount = 0;
        engine::Vec2 pos{};
        std::int32_t kind = 0;
        // Entry k is always drawn by label k.
        engine::LabelPtr label;
        // How label k rises and fades: made once for it and started again for every number it
        // shows, so showing a number builds nothing.
        engine::ActionPtr rise;
        std::weak_ptr<engine::Label> riseOf;
    };

    Entry& operator[](int k) { return entries_[static_cast<std::size_t>(k)]; }
    const Entry& operator[](int k) const { return entries_[static_cast<std::size_t>(k)]; }

    // In the header: every blow of a crowd's hit test pushes one.
    void push(std::int32_t kind, std::int64_t amount, engine::Vec2 pos) {
        damageWrite = pushAt(damageWrite, kind, amount, pos);
    }
    // push() for a writer that holds the cursor itself through a run of numbers, so the cursor
    // need not go through memory between them: writes at `cursor` and returns the one after it.
    int pushAt(int cursor, std::int32_t kind, std::int64_t amount, engine::Vec2 pos) {
        // A cursor set out of range (only by a damaged caller) starts again at 0.
        const int k = (cursor >= 0 && cursor < kSlots) ? cursor : 0;
        Entry& e = (*this)[k];
        e.amount = amount;
        e.pos = pos;
        e.kind = kind;
        // A compare, not a division: a crowd's blows push one after another, each waiting on the
        // cursor the one before left.
        return k + 1 < kSlots ? k + 1 : 0;
    }
    // The next entry to show; its kind is 0 when none waits.
    Entry& next() { return (*this)[damageRead]; }
    // Empties the next entry and moves on.
    void pop();

    std::int32_t damageRead = 0;
    std::int32_t damageWrite = 0;

  private:
    std::array<Entry, kSlots> entries_{};
};
