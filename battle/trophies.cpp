// Awarding a trophy: marked earned once and announced in the common message box.

#include <iostream>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "data/tables.hpp"

namespace {
constexpr int kTrophyCount = 100;
}

void BattleScene::awardTrophy(int t) {
    if (t < 0 || t >= kTrophyCount) {
        std::cerr << "BattleScene: no trophy " << t << "\n";
        return;
    }
    auto& app = GameApp::instance();
    if (app.jisseki_kbn[t] != 0) return;
    app.jisseki_kbn[t] = 1;
    showCommonMess(" -奖杯获得- ", std::string(" ") + jisseki_str1[t] + " ", "");
}

void BattleScene::showNewMark() {
    if (newMark) newMark->setVisible(true);
}
