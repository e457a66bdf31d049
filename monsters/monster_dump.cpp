// The wandering monsters on the field as a list for the dump.

#include "app/game_app.hpp"
#include "battle/battle_dump.hpp"
#include "battle/battle_scene.hpp"

nlohmann::json dumpEnemies(const BattleScene& scene) {
    const auto& app = GameApp::instance();
    nlohmann::json enemies = nlohmann::json::array();
    for (int i = 0; i < BattleScene::kEnemySlots; ++i) {
        const auto& sprite = scene.monsters[i].sprite;
        if (app.getEnemyKbn(i) < 0 || !sprite) continue;
        const engine::Vec2 at = sprite->position();
        enemies.push_back({{"slot", i},
                           {"kind", app.getEnemyKbn(i)},
                           {"rank", scene.monsters[i].rank},
                           {"x", at.x},
                           {"y", at.y},
                           {"opacity", sprite->opacity()}});
    }
    return enemies;
}
