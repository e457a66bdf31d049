// The battle scene's entry points for the launch, the front end and the tools.

#include "battle/battle_entry.hpp"

#include "battle/battle_dump.hpp"
#include "battle/battle_scene.hpp"

engine::ScenePtr battle_entry::createScene() {
    return BattleScene::createScene();
}

BattleField* battle_entry::findField(const engine::ScenePtr& scene) {
    return BattleScene::find(scene).get();
}

std::optional<nlohmann::json> battle_entry::dump(const engine::ScenePtr& scene) {
    const auto battle = BattleScene::find(scene);
    if (!battle) return std::nullopt;
    return dumpBattle(*battle);
}
