// The demon lord's attack loop. It has no state of its own: it lives only as the pending action
// on maouSprite, so stopping that sprite's actions (a new arming, the demon lord's defeat) ends it.

#include <iostream>
#include <iterator>

#include "app/game_app.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "maou/attack_loop.hpp"
#include "monsters/monster_spawn.hpp"

namespace {

constexpr double kFirstAttackSeconds = 3.0;

using LordAttacks = float (*)(BattleField&);
constexpr LordAttacks kRepertoires[] = {
    &maou_attack::enemyAttack1, &maou_attack::enemyAttack2, &maou_attack::enemyAttack3,
    &maou_attack::enemyAttack4, &maou_attack::enemyAttack5, &maou_attack::enemyAttack6,
    &maou_attack::enemyAttack7, &maou_attack::enemyAttack8, &maou_attack::enemyAttack9,
};
constexpr int kRepertoireCount = static_cast<int>(std::size(kRepertoires));

// A demon lord the game does not know attacks with the first one's moves (reported once).
LordAttacks repertoireOf(int maouKbn) {
    if (maouKbn >= 0 && maouKbn < kRepertoireCount) return kRepertoires[maouKbn];
    static bool reported = false;
    if (!reported) {
        std::cerr << "BattleScene: no attacks for demon lord " << maouKbn << "; using the first one's\n";
        reported = true;
    }
    return kRepertoires[0];
}

}  // namespace

void maou_attack::startMaouAttack(BattleField& f) {
    if (!f.maouSprite) return;
    f.maouSprite->stopAllActions();
    f.maouSprite->runAction(engine::sequence(
        {engine::wait(kFirstAttackSeconds), f.call([](BattleField& s) { enemyAttack(s); })}));
}

void maou_attack::enemyAttack(BattleField& f) {
    if (!f.maouSprite) return;
    const auto& app = GameApp::instance();
    const float next = f.timeAttack ? enemyAttack0(f) : repertoireOf(app.maou_kbn)(f);
    f.maouSprite->runAction(
        engine::sequence({engine::wait(next), f.call([](BattleField& s) { enemyAttack(s); })}));
}

void maou_attack::startEnemyAttack(BattleField& f) {
    battle_layout::removeNode(f.enemySecNode);
    f.enemySecNode = battle_layout::addSprite(f.stage(), "dot_white.png", {0, 0}, 1);
    f.enemySecNode->setVisible(false);
    monster_spawn::showEnemySec(f);
}
