// The transition scene: its text, the walking companions, and the switch to the next battle.

#include "scenes/time_attack_scene.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "battle/battle_entry.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "scenes/ed_scene.hpp"
#include "scenes/layer_scene.hpp"

// Holds the screen between two battles for a fixed time and then hands over to what comes next.
// init builds the label and the walking sprites and starts a wait on an invisible sprite; when the
// wait ends, leave takes over the pending mode and replaces the scene.
engine::ScenePtr TimeAttack::createScene() {
    return scenes::layerScene<TimeAttack>("TimeAttack");
}

bool TimeAttack::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

bool TimeAttack::init() {
    auto& app = GameApp::instance();
    engine::Engine::current().audio().stopMusic();

    auto timer = app.setSp("dot_white.png", {0, 0}, 1, this);
    timer->setVisible(false);
    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    loadLabel = app.setLbl("读取中...", {w / 2, h / 2}, 36, engine::colors::white, 2, this);
    walker = walking_companions::add(*this);

    // The callback holds only a weak pointer, so the pending action does not itself keep the layer
    // alive. If the layer is gone when the wait ends, lock() gives null and leave is not called.
    std::weak_ptr<TimeAttack> self = std::static_pointer_cast<TimeAttack>(shared_from_this());
    timer->runAction(engine::sequence({engine::wait(kShowSeconds), engine::callFunc([self] {
                                           if (auto scene = self.lock()) scene->leave();
                                       })}));
    return true;
}

void TimeAttack::leave() {
    auto& app = GameApp::instance();
    // Set before the next scene is built, so code run by createScene already finds the new mode in
    // GameApp.
    app.time_attack_kbn = app.next_time_attack_kbn;
    auto next = app.ending_kbn ? EdScene::createScene() : battle_entry::createScene();
    if (!next) {
        std::cerr << "TimeAttack: the next scene could not be built; staying on the transition\n";
        return;
    }
    engine::Engine::current().director().replaceScene(next, kFadeSeconds);
}
