// The ending: its picture and music, and the tap that leads back into the battle.

#include "scenes/ed_scene.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "scenes/layer_scene.hpp"
#include "scenes/time_attack_scene.hpp"

engine::ScenePtr EdScene::createScene() {
    return scenes::layerScene<EdScene>("EdScene");
}

bool EdScene::init() {
    auto& app = GameApp::instance();
    engine::Engine::current().audio().playMusic("bgm_ed.mp3", false);
    app.setSp("korekara_1.png", {app.win_width / 2.0f, app.win_height / 2.0f}, 1, this);
    // The ending has played; the next transition leads into the battle.
    app.ending_kbn = false;
    return true;
}

bool EdScene::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

void EdScene::onTouchEnded(const engine::Touch& /*touch*/) {
    auto& eng = engine::Engine::current();
    eng.audio().stopMusic();
    auto next = TimeAttack::createScene();
    if (!next) {
        std::cerr << "EdScene: the transition scene could not be built; the ending stays\n";
        return;
    }
    eng.director().replaceScene(next, kFadeSeconds);
}
