#include "battle/battle_dump.hpp"
#include "battle/battle_scene.hpp"

nlohmann::json dumpEffects(const BattleScene& scene) {
    nlohmann::json effects = nlohmann::json::array();
    for (int i = 0; i < BattleScene::kMaouAttackSlots; ++i) {
        const auto& sprite = scene.maouAttackSprite[i];
        if (!sprite) continue;
        const engine::Vec2 at = sprite->position();
        effects.push_back({{"slot", i},
                           {"kind", scene.maouAttackKind[i]},
                           {"x", at.x},
                           {"y", at.y},
                           {"visible", sprite->isVisible()}});
    }
    return effects;
}
