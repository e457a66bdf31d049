// The dump's list of busy demon-lord effect slots.

#include "battle/battle_dump.hpp"
#include "field/maou_attack_slots.hpp"

// Walks the slots in index order and describes each one that holds a sprite, hidden sprites
// included. Slots without one are skipped, so numbers may have gaps; with none busy the result is
// an empty array.
nlohmann::json dumpEffects(const MaouAttackSlots& slots) {
    nlohmann::json effects = nlohmann::json::array();
    for (int i = 0; i < MaouAttackSlots::kSlots; ++i) {
        const auto& sprite = slots.sprite(i);
        if (!sprite) continue;
        const engine::Vec2 at = sprite->position();
        effects.push_back({{"slot", i},
                           {"kind", slots.kind(i)},
                           {"x", at.x},
                           {"y", at.y},
                           {"visible", sprite->isVisible()}});
    }
    return effects;
}
