#include "battle/battle_dump.hpp"
#include "battle/battle_scene.hpp"

nlohmann::json dumpUnits(const BattleScene& scene) {
    nlohmann::json units = nlohmann::json::array();
    for (int i = 0; i < BattleScene::kUnitSlots; ++i) {
        const auto& sprite = scene.unitSprite[i];
        if (scene.unitKind[i] == 0 || !sprite) continue;
        const engine::Vec2 at = sprite->position();
        units.push_back(
            {{"slot", i}, {"kind", scene.unitKind[i]}, {"hp", scene.unitHp[i]}, {"x", at.x}, {"y", at.y}});
    }
    return units;
}
