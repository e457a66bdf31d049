// The monsters' formulas: room on the field, which rows and kinds may spawn, drawn size, defeat
// trophies and rewards.

#include "monsters/monster_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using monster_rules::defeatReward;
using monster_rules::defeatTrophy;
using monster_rules::drawScale;
using monster_rules::getZukanEnemyPage;
using monster_rules::spawnCap;
using monster_rules::spawnKind;

TEST(MonsterRules, SpawnCapIsTenPlusTheSkillUpToThirty) {
    struct Case {
        float koukaEnemyMax;
        int cap;
    };
    // The bonus is added to 10, cut to a whole number and held within 0 to 30: 4.9 gives 14.9 and
    // so 14, 50 gives 60 and so 30, -20 gives -10 and so 0. NaN must come out as 0 too.
    for (const Case c : {Case{0, 10}, Case{4, 14}, Case{4.9f, 14}, Case{20, 30}, Case{50, 30}, Case{-20, 0},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(spawnCap(c.koukaEnemyMax), c.cap) << c.koukaEnemyMax;
}

TEST(MonsterRules, RowsOpenOnceEveryKindBeforeTheRowsVeryRareOneIsSeen) {
    struct Case {
        int seenUpTo;  // kinds 0..seenUpTo-1 seen, the rest not
        int rows;
    };
    // Row r holds kinds 9r to 9r + 8, the last being its very rare one. Row 4 ends at kind 44, so
    // seeing kinds 0 to 43 opens a sixth row, and 0 to 52 a seventh. Five rows are the least and
    // eleven the most.
    for (const Case c : {Case{0, 5}, Case{43, 5}, Case{44, 6}, Case{52, 6}, Case{53, 7}, Case{88, 10},
                         Case{89, 11}, Case{98, 11}, Case{99, 11}}) {
        std::array<std::int32_t, tables::kMonsterCount> seen{};
        for (int k = 0; k < c.seenUpTo; ++k) seen[k] = 2;
        EXPECT_EQ(getZukanEnemyPage(seen), c.rows) << c.seenUpTo;
    }
    // A gap holds the rows back however much was seen after it.
    std::array<std::int32_t, tables::kMonsterCount> gap{};
    gap.fill(1);
    gap[30] = 0;
    EXPECT_EQ(getZukanEnemyPage(gap), 5);
}

TEST(MonsterRules, RollPicksRarityAndOnlyCommonKindsDrawAgain) {
    struct Case {
        int row, roll;
        int kind;
    };
    // Rolls 0 and 1 give the row's ninth kind, 2 to 5 its eighth and 6 to 11 its seventh: row 2
    // with roll 5 is 18 + 7 = 25. Row 11 is past the end and still yields the last kind, 98.
    for (const Case c : {Case{0, 0, 8}, Case{0, 1, 8}, Case{2, 2, 25}, Case{2, 5, 25}, Case{4, 6, 42},
                         Case{4, 11, 42}, Case{10, 0, 98}, Case{10, 3, 97}, Case{11, 0, 98}}) {
        int draws = 0;
        EXPECT_EQ(spawnKind(c.row, c.roll, [&] { return ++draws, 0.5; }), c.kind) << c.row << " " << c.roll;
        EXPECT_EQ(draws, 0);
    }
    int draws = 0;
    // From roll 12 on, the draw picks among the row's first six kinds: 0.999 x 6 cuts to 5, so
    // even the highest draw stays below the rare ones.
    EXPECT_EQ(spawnKind(3, 12, [&] { return ++draws, 0.999; }), 27 + 5);
    EXPECT_EQ(spawnKind(3, 99, [&] { return ++draws, 0.0; }), 27);
    EXPECT_EQ(draws, 2);
}

TEST(MonsterRules, PicturesAreDrawnEightyOneTwentyOrOneSixtyAcross) {
    struct Case {
        engine::Size content;
        float scale;
    };
    // The longer side is scaled up to the next larger of 80, 120 and 160, so exactly 80 goes to
    // 120 (1.5). From 160 up, and for an empty picture, the scale stays 1.
    for (const Case c : {Case{{40, 20}, 2.0f}, Case{{79, 79}, 80.0f / 79}, Case{{60, 80}, 1.5f},
                         Case{{119, 10}, 120.0f / 119}, Case{{120, 120}, 160.0f / 120}, Case{{160, 40}, 1.0f},
                         Case{{300, 300}, 1.0f}, Case{{0, 0}, 1.0f}})
        EXPECT_FLOAT_EQ(drawScale(c.content), c.scale) << c.content.width << "x" << c.content.height;
}

TEST(MonsterRules, LowerMonstersAreDrawnInFront) {
    // Half of 81 is taken in integers, giving 40.
    EXPECT_EQ(monster_rules::depthZ(300, 81), 1200 - 300 - 40);
    EXPECT_GT(monster_rules::depthZ(260, 80), monster_rules::depthZ(700, 80));
}

TEST(MonsterRules, DefeatTrophyGoesByTheCountBeforeTheDefeat) {
    struct Case {
        std::int32_t before;
        int trophy;
    };
    // The defeat being scored counts as well: 99 before it makes this the hundredth, which moves
    // the trophy from 23 to 24. The later steps fall at 500, 1000 and 3000.
    for (const Case c : {Case{0, 23}, Case{98, 23}, Case{99, 24}, Case{150, 24}, Case{499, 25}, Case{998, 25},
                         Case{999, 26}, Case{2998, 26}, Case{2999, 27}, Case{100000, 27}})
        EXPECT_EQ(defeatTrophy(c.before), c.trophy) << c.before;
}

TEST(MonsterRules, DefeatRewardScalesWithKindAndTheMultipliersAboveOneTenth) {
    EXPECT_EQ(defeatReward(10, 0, 0, 0), 50);
    // The base is multiplied by (kind + 10) / 2, here 108 / 2 = 54. The zero multipliers are
    // skipped, not multiplied in, or the reward would be 0.
    EXPECT_EQ(defeatReward(10, 98, 0, 0), 540);
    EXPECT_EQ(defeatReward(10, 1, 0, 0), 50);  // (1 + 10) / 2 halves as integers
    EXPECT_EQ(defeatReward(10, 0, 1.5f, 0), 75);
    EXPECT_EQ(defeatReward(10, 0, 1.5f, 2.0f), 150);
    EXPECT_EQ(defeatReward(10, 0, 0.1f, 0.1f), 50);  // exactly 0.1 is not applied
    // Half the largest value times 54 would overflow, so the reward stops at the 64-bit maximum.
    EXPECT_EQ(defeatReward(std::numeric_limits<std::int64_t>::max() / 2, 98, 0, 0),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace
