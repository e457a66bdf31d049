// The demon lord's attack loop. It has no state of its own: it lives only as the pending action
// on maouSprite, so stopping that sprite's actions (a new arming, the demon lord's defeat) ends it.

#include <iostream>
#include <iterator>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"

namespace {

constexpr double kFirstAttackSeconds = 3.0;

using Repertoire = float (BattleScene::*)();
constexpr Repertoire kRepertoires[] = {
    &BattleScene::enemyAttack1, &BattleScene::enemyAttack2, &BattleScene::enemyAttack3,
    &BattleScene::enemyAttack4, &BattleScene::enemyAttack5, &BattleScene::enemyAttack6,
    &BattleScene::enemyAttack7, &BattleScene::enemyAttack8, &BattleScene::enemyAttack9,
};
constexpr int kRepertoireCount = static_cast<int>(std::size(kRepertoires));

// A demon lord the game does not know attacks with the first one's moves (reported once).
Repertoire repertoireOf(int maouKbn) {
    if (maouKbn >= 0 && maouKbn < kRepertoireCount) return kRepertoires[maouKbn];
    static bool reported = false;
    if (!reported) {
        std::cerr << "BattleScene: no attacks for demon lord " << maouKbn << "; using the first one's\n";
        reported = true;
    }
    return kRepertoires[0];
}

}  // namespace

void BattleScene::startMaouAttack() {
    if (!maouSprite) return;
    maouSprite->stopAllActions();
    maouSprite->runAction(engine::sequence(
        {engine::wait(kFirstAttackSeconds), callScene([](BattleScene& s) { s.enemyAttack(); })}));
}

void BattleScene::enemyAttack() {
    if (!maouSprite) return;
    const auto& app = GameApp::instance();
    const float next = timeAttack ? enemyAttack0() : (this->*repertoireOf(app.maou_kbn))();
    maouSprite->runAction(
        engine::sequence({engine::wait(next), callScene([](BattleScene& s) { s.enemyAttack(); })}));
}

void BattleScene::startEnemyAttack() {
    battle_layout::removeNode(enemySecNode);
    enemySecNode = battle_layout::addSprite(*this, "dot_white.png", {0, 0}, 1);
    enemySecNode->setVisible(false);
    showEnemySec();
}
