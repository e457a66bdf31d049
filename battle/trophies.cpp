// Awarding a trophy: marked earned once and announced in the common message box.
//
// Who awards which: the main loop the first demon-lord hit (0) and the casualty tiers (18..22);
// a recruit's arrival the first unit of each class (1..12); a field tap that recruits the lifetime
// recruit tiers (13..17); a monster's defeat its count tiers (23..27); a level purchase the class
// tiers (28..87); a special move's launch the first move of each class (88..99).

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
