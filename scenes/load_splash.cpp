// The loading splash: its text, the walking companions and the fade into the battle.

#include "scenes/load_splash.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "battle/battle_entry.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"

namespace {

constexpr float kCell = 64;
constexpr double kWalkCellSeconds = 0.2;
constexpr int kClassCount = 12;

}  // namespace

engine::ScenePtr LoadSplash::createScene() {
    auto layer = create();
    if (!layer) {
        std::cerr << "LoadSplash: the splash layer could not be initialised\n";
        return nullptr;
    }
    auto scene = engine::Scene::create("LoadSplash");
    scene->addChild(layer);
    scene->setTouchListener(layer);
    return scene;
}

std::shared_ptr<LoadSplash> LoadSplash::create() {
    auto layer = std::make_shared<LoadSplash>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool LoadSplash::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

bool LoadSplash::init() {
    auto& app = GameApp::instance();
    auto& random = engine::Engine::current().random();
    random.uniform();
    random.uniform();

    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    loadLabel = app.setLbl("读取中...", {w / 2, h / 2}, 36, engine::colors::white, 2, this);

    for (int k = 0; k < static_cast<int>(walker.size()); ++k) {
        const int c = 1 + static_cast<int>(kClassCount * random.uniform());
        const int v = static_cast<int>(2 * random.uniform());
        const std::string file = "unit_" + std::to_string(c) + "_" + std::to_string(v) + "_1.png";
        walker[k] = app.setSp(file, engine::Rect{kCell, kCell, kCell, kCell},
                              {128.0f + 96.0f * static_cast<float>(k), h / 2 + 96}, 3, this);
        std::vector<engine::AnimationFrame> cells;
        for (float x : {0.0f, 64.0f, 128.0f, 64.0f}) cells.push_back({file, {x, 192, kCell, kCell}});
        walker[k]->runAction(engine::repeatForever(engine::animate(std::move(cells), kWalkCellSeconds)));
    }

    auto timer = app.setSp("dot_white.png", {0, 0}, 1, this);
    timer->setVisible(false);
    std::weak_ptr<LoadSplash> self = std::static_pointer_cast<LoadSplash>(shared_from_this());
    timer->runAction(engine::sequence({engine::wait(kShowSeconds), engine::callFunc([self] {
                                           if (auto splash = self.lock()) splash->leave();
                                       })}));
    return true;
}

void LoadSplash::leave() {
    // A new player would see the opening story first; until it exists both go into the battle.
    auto next = battle_entry::createScene();
    if (!next) {
        std::cerr << "LoadSplash: the battle scene could not be built; staying on the splash\n";
        return;
    }
    engine::Engine::current().director().replaceScene(next, kFadeSeconds);
}
