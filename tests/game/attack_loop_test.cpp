// The demon lord's attack loop: armed 3 s after a start, then one attack after another, each
// waiting as long as the attack before it says; stopping the demon lord's actions ends it.

#include <gtest/gtest.h>

#include <set>

#include "game/battle_fixture.hpp"
#include "maou/attack_loop.hpp"

namespace {

class MaouAttackLoopTest : public BattleFixture {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
    }
    // Frames (from now) at which a new attack built its effects, with the attack's kind.
    std::vector<std::pair<int, int>> attacksOver(int frames) {
        std::vector<std::pair<int, int>> out;
        // Weak handles: a freed sprite's address may come back for a new one.
        std::array<std::weak_ptr<engine::Sprite>, MaouAttackSlots::kSlots> seen{};
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k) seen[k] = battle->maouAttacks.sprite(k);
        for (int f = 1; f <= frames; ++f) {
            runFrames(1);
            for (int k = 0; k < MaouAttackSlots::kSlots; ++k) {
                const engine::SpritePtr& now = battle->maouAttacks.sprite(k);
                if (now && now != seen[k].lock() && !now->isVisible() &&
                    (out.empty() || out.back().first != f))
                    out.emplace_back(f, battle->maouAttacks.kind(k));
                seen[k] = now;
            }
        }
        return out;
    }
};

TEST_F(MaouAttackLoopTest, AttacksFollowEachOtherByTheirOwnDelays) {
    maou_attack::startMaouAttack(*battle);
    const auto attacks = attacksOver(90 * 60);
    ASSERT_GE(attacks.size(), 6u);
    EXPECT_NEAR(attacks[0].first, 3 * 60, 1);
    std::set<int> kinds;
    for (std::size_t k = 1; k < attacks.size(); ++k) {
        const int kind = attacks[k - 1].second;
        kinds.insert(kind);
        const double next = kind <= 2 ? 8 : kind <= 4 ? 12 : 10;
        EXPECT_NEAR(attacks[k].first - attacks[k - 1].first, next * 60, 1) << "after kind " << kind;
    }
    EXPECT_GE(kinds.size(), 3u);
}

TEST_F(MaouAttackLoopTest, StoppingTheDemonLordEndsTheLoopAndReArmingWaitsThreeSeconds) {
    maou_attack::startMaouAttack(*battle);
    runSeconds(2.9);
    maou_attack::startMaouAttack(*battle);  // re-arming drops the pending attack
    const auto attacks = attacksOver(4 * 60);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_NEAR(attacks[0].first, 3 * 60, 1);
    battle->maouSprite->stopAllActions();
    EXPECT_TRUE(attacksOver(20 * 60).empty());
}

TEST_F(MaouAttackLoopTest, StartEnemyAttackRebuildsTheSpawner) {
    const engine::NodePtr old = battle->enemySecNode;
    maou_attack::startEnemyAttack(*battle);
    EXPECT_NE(battle->enemySecNode, old);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_FALSE(battle->enemySecNode->isVisible());
    runSeconds(30.1);
    EXPECT_GE(app.show_enemy_kbn[0], 0);
}

}  // namespace
