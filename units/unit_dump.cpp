// The dump's list of live and falling units.

#include "battle/battle_dump.hpp"
#include "field/unit_pool.hpp"

// Builds one JSON object per occupied slot, in slot order; free slots and units without a sprite
// are skipped, so an array position need not equal its slot.
nlohmann::json dumpUnits(const UnitPool& pool) {
    nlohmann::json units = nlohmann::json::array();
    for (int i = 0; i < UnitPool::kSlots; ++i) {
        const auto& sprite = pool[i].sprite;
        if (pool.isFree(i) || !sprite) continue;
        const engine::Vec2 at = sprite->position();
        units.push_back({{"slot", i}, {"kind", pool.kind(i)}, {"hp", pool[i].hp}, {"x", at.x}, {"y", at.y}});
    }
    return units;
}
