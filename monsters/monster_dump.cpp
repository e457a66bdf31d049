// The wandering monsters on the field as a list for the dump.

#include "battle/battle_dump.hpp"
#include "field/monster_slots.hpp"

// Entries come in slot order; a field without monsters gives an empty array, not null.
nlohmann::json dumpEnemies(const MonsterSlots& monsters) {
    nlohmann::json enemies = nlohmann::json::array();
    for (int i = 0; i < MonsterSlots::kSlots; ++i) {
        const auto& sprite = monsters[i].sprite;
        // A monster that is still fading out keeps its slot and is listed too; its opacity below
        // 255 tells it from a standing one.
        if (monsters.kind(i) < 0 || !sprite) continue;
        const engine::Vec2 at = sprite->position();
        enemies.push_back({{"slot", i},
                           {"kind", monsters.kind(i)},
                           {"rank", monsters[i].rank},
                           {"x", at.x},
                           {"y", at.y},
                           {"opacity", sprite->opacity()}});
    }
    return enemies;
}
