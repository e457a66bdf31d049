// Tests of the class multipliers from skills, items and time attack.

#include <gtest/gtest.h>

#include "battle/multipliers.hpp"
#include "data/tables.hpp"
#include "game/battle_fixture.hpp"

namespace {

using SetKoukaBairituTest = BattleFixture;

// Skill 5 + 5c + e is class c's skill of effect kind 5 + e.
int classSkill(int c, int e) {
    return 5 + 5 * c + e;
}

TEST_F(SetKoukaBairituTest, ClassWithoutSkillsOrItemsIsNeutral) {
    prepareReturningPlayer();
    BattleField& scene = start();
    for (int c = 0; c < BattleField::kClassCount; ++c) {
        EXPECT_FLOAT_EQ(scene.kouka[c][0], 0) << c;
        EXPECT_FLOAT_EQ(scene.kouka[c][1], 1) << c;
        EXPECT_FLOAT_EQ(scene.kouka[c][2], 1) << c;
        EXPECT_FLOAT_EQ(scene.kouka[c][3], 0) << c;
        EXPECT_FLOAT_EQ(scene.kouka[c][4], 1) << c;
    }
    EXPECT_FLOAT_EQ(scene.koukaGoald, 1);
    EXPECT_FLOAT_EQ(scene.koukaEnemyMax, 0);
    EXPECT_EQ(app.tuti_time1, 7200);
    EXPECT_EQ(app.tuti_time2, 3600);
}

TEST_F(SetKoukaBairituTest, SkillsAndItemsFillTheirEntries) {
    prepareReturningPlayer();
    BattleField& scene = start();

    // Items 0 and 2 of class 0 (power 1.1 and 1.3), item 3 of class 1 (HP 1.1), item 8 of class 2
    // (fall reward 1.3).
    app.item_kbn[0] = 1;
    app.item_kbn[2] = 2;
    app.item_kbn[9 + 3] = 1;
    app.item_kbn[18 + 8] = 2;
    multipliers::setKoukaBairitu(scene);
    EXPECT_FLOAT_EQ(scene.kouka[0][2], 1.1f * 1.3f);
    EXPECT_FLOAT_EQ(scene.kouka[1][1], 1.1f);
    EXPECT_FLOAT_EQ(scene.kouka[2][4], 1.3f);
    EXPECT_FLOAT_EQ(scene.kouka[0][1], 1);

    // The power skill at level 3 on top of the same items: 2a x 1.43.
    app.skill_kbn[classSkill(0, 2)] = 3;
    // The remaining class skills of class 5, level 2.
    app.skill_kbn[classSkill(5, 0)] = 2;
    app.skill_kbn[classSkill(5, 1)] = 2;
    app.skill_kbn[classSkill(5, 3)] = 2;
    app.skill_kbn[classSkill(5, 4)] = 2;
    // General skills 0..4.
    for (int i = 0; i < 5; ++i) app.skill_kbn[i] = 2;
    multipliers::setKoukaBairitu(scene);
    EXPECT_FLOAT_EQ(scene.kouka[0][2], 6 * 1.1f * 1.3f);
    EXPECT_FLOAT_EQ(scene.kouka[5][0], 1.0f);
    EXPECT_FLOAT_EQ(scene.kouka[5][1], 4.0f);
    EXPECT_FLOAT_EQ(scene.kouka[5][3], 1.0f);
    EXPECT_FLOAT_EQ(scene.kouka[5][4], 4.0f);
    EXPECT_FLOAT_EQ(scene.koukaEnemyMax, 8);
    EXPECT_FLOAT_EQ(scene.koukaTap, 0.6f);
    EXPECT_FLOAT_EQ(scene.koukaGoald, 3);
    EXPECT_FLOAT_EQ(scene.koukaTakara, 10);
    EXPECT_FLOAT_EQ(scene.koukaOffline, 3600);
    EXPECT_EQ(app.tuti_time1, 10800);

    // Recomputing clears what was unlearned: values are assigned, never accumulated.
    for (auto& level : app.skill_kbn) level = 0;
    for (auto& owned : app.item_kbn) owned = 0;
    multipliers::setKoukaBairitu(scene);
    EXPECT_FLOAT_EQ(scene.kouka[0][2], 1);
    EXPECT_FLOAT_EQ(scene.koukaOffline, 0);
    EXPECT_EQ(app.tuti_time1, 7200);
}

TEST_F(SetKoukaBairituTest, AllThreeItemsOfAKindGive1716) {
    prepareReturningPlayer();
    BattleField& scene = start();
    for (int k = 0; k < 9; ++k) app.item_kbn[11 * 9 + k] = 1;
    multipliers::setKoukaBairitu(scene);
    for (int m : {1, 2, 4}) EXPECT_NEAR(scene.kouka[11][m], 1.716f, 1e-5f) << m;
}

TEST_F(SetKoukaBairituTest, TimeAttackMultipliesTheCoinFactorByTen) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    BattleField& scene = start();
    EXPECT_FLOAT_EQ(scene.koukaGoald, 10);
}

}  // namespace
