// The monster slots' rules.

#include "field/monster_slots.hpp"

#include <algorithm>

// Searches and empties slots through the saved kinds; a cap above kSlots is cut to it, and zero or
// less finds nothing.
int MonsterSlots::firstEmpty(int cap) const {
    const int end = std::min(cap, kSlots);
    for (int i = 0; i < end; ++i)
        if (kind(i) == kEmpty) return i;
    return -1;
}

void MonsterSlots::clear(int i) {
    setKind(i, kEmpty);
    auto& sprite = (*this)[i].sprite;
    if (sprite) sprite->removeFromParent();
    sprite.reset();
}
