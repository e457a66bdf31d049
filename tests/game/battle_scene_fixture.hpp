#pragma once

// The battle fixture for tests of the screens around the field: the scene itself.

#include "battle/battle_scene.hpp"
#include "game/battle_fixture.hpp"

class BattleSceneFixture : public BattleFixture {
  protected:
    // Builds the battle scene, runs it, and hands back the scene rather than its field.
    BattleScene& startScene() {
        start();
        ui = BattleScene::find(sceneRoot);
        EXPECT_NE(ui, nullptr);
        return *ui;
    }

    std::shared_ptr<BattleScene> ui;
};
