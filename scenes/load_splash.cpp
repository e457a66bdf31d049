// The loading splash: its text, the walking companions and the fade into the battle.

#include "scenes/load_splash.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "battle/battle_entry.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "scenes/layer_scene.hpp"
#include "scenes/op_scene.hpp"
#include "scenes/walking_companions.hpp"

// Shows a loading screen for a fixed time and then moves on by itself. init builds the label, the
// walkers and a one-shot timer; the timer calls leave, which picks the next scene from init_kbn
// and fades to it. Touches are claimed but change nothing.
engine::ScenePtr LoadSplash::createScene() {
    return scenes::layerScene<LoadSplash>("LoadSplash");
}

bool LoadSplash::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

bool LoadSplash::init() {
    auto& app = GameApp::instance();
    auto& random = engine::Engine::current().random();
    // Both results are dropped, but each draw advances the engine's generator, so removing one
    // shifts the values drawn after it.
    random.uniform();
    random.uniform();

    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    loadLabel = app.setLbl("读取中...", {w / 2, h / 2}, 36, engine::colors::white, 2, this);

    walker = walking_companions::add(*this);

    // This sprite stays hidden; it exists only to carry the timer action.
    auto timer = app.setSp("dot_white.png", {0, 0}, 1, this);
    timer->setVisible(false);
    // The layer holds the sprite and the sprite its action, so a strong pointer here would close
    // an ownership cycle.
    std::weak_ptr<LoadSplash> self = std::static_pointer_cast<LoadSplash>(shared_from_this());
    timer->runAction(engine::sequence({engine::wait(kShowSeconds), engine::callFunc([self] {
                                           if (auto splash = self.lock()) splash->leave();
                                       })}));
    return true;
}

void LoadSplash::leave() {
    // A new player sees the opening story first, until the first battle has started.
    auto next = GameApp::instance().init_kbn != 0 ? battle_entry::createScene() : OpScene::createScene();
    if (!next) {
        std::cerr << "LoadSplash: the next scene could not be built; staying on the splash\n";
        return;
    }
    engine::Engine::current().director().replaceScene(next, kFadeSeconds);
}
