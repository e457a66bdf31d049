// The demon lord's formulas: the attack-area table, the damage roll and the fall reward.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/random.hpp"
#include "maou/attack_area.hpp"
#include "maou/fall_reward.hpp"

namespace {

// Pins the table as (time attack, lord, kind) to damage, width and height. Lords run from 0 to 8
// and kinds from 1 to 6. A lord or kind outside those ranges must yield {100, 0, 0}, a row with
// damage but no extent, instead of reading past the table.
TEST(MaouAttackArea, TableRowsByDemonLordAndTimeAttack) {
    struct Case {
        bool timeAttack;
        int maou, kind;
        attack_area::Area area;
    };
    for (const Case c : {
             Case{false, 0, 1, {350, 240, 240}},
             Case{false, 0, 3, {340, 640, 240}},
             Case{false, 0, 5, {400, 480, 192}},
             Case{false, 0, 6, {300, 480, 160}},
             Case{false, 1, 1, {1000, 360, 200}},
             Case{false, 2, 5, {300, 320, 140}},
             Case{false, 3, 1, {10000, 360, 360}},
             Case{false, 4, 1, {1000, 640, 980}},
             Case{false, 5, 5, {7000, 120, 120}},
             Case{false, 6, 4, {4000, 480, 480}},
             Case{false, 7, 3, {23000, 640, 140}},
             Case{false, 8, 4, {50000, 240, 240}},
             Case{true, 8, 5, {3700, 768, 192}},  // time attack ignores maou_kbn
             Case{true, 0, 3, {5000, 160, 540}},
             Case{false, 0, 0, {100, 0, 0}},
             Case{false, 0, 7, {100, 0, 0}},
             Case{false, 9, 1, {100, 0, 0}},
             Case{false, -1, 1, {100, 0, 0}},
         }) {
        const auto a = attack_area::lookup(c.timeAttack, c.maou, c.kind);
        EXPECT_EQ(a.damage, c.area.damage) << c.maou << "/" << c.kind;
        EXPECT_EQ(a.width, c.area.width) << c.maou << "/" << c.kind;
        EXPECT_EQ(a.height, c.area.height) << c.maou << "/" << c.kind;
    }
}

// Width and height are full extents around the centre, so 240 by 160 at (300, 500) reaches x 180
// to 420 and y 420 to 580, edges included. The zero-size box must refuse even its own centre,
// which a plain inclusive comparison would accept. That keeps the table's fallback row from
// hitting.
TEST(MaouAttackArea, BoxEdgesCountAndAnEmptyBoxHoldsNothing) {
    const attack_area::Area box{350, 240, 160};
    EXPECT_TRUE(attack_area::inside(box, 300, 500, 420, 580));
    EXPECT_TRUE(attack_area::inside(box, 300, 500, 180, 420));
    EXPECT_FALSE(attack_area::inside(box, 300, 500, 420.5f, 500));
    EXPECT_FALSE(attack_area::inside(box, 300, 500, 300, 580.5f));
    EXPECT_FALSE(attack_area::inside({100, 0, 0}, 300, 500, 300, 500));
}

// The factor is 0.8 + 0.4 x draw with the fraction dropped: 350 at 0.5 stays 350, and 350 at
// 0.999999 gives 419.99..., hence 419. As a draw stays below 1, the full 120 percent is not
// reached here.
TEST(MaouAttackArea, RollSpansEightyToOneHundredTwentyPercent) {
    EXPECT_EQ(attack_area::roll(350, 0.0), 280);
    EXPECT_EQ(attack_area::roll(350, 0.5), 350);
    EXPECT_EQ(attack_area::roll(350, 0.999999), 419);
    EXPECT_EQ(attack_area::roll(50000, 0.25), 45000);
}

// The crowd's roller must give roll(base, draw x 2^-31) for every base and draw: the edges of the
// draw's range, where single precision rounds, and a long run of the generator's own draws.
TEST(MaouAttackArea, RollerGivesTheRollOfEveryDraw) {
    // Covers zero, a negative base, the largest base, and 2^24 + 1, the first whole number a float
    // cannot hold.
    std::vector<std::int32_t> bases = {
        0, 1, 7, -350, (1 << 24) + 1, std::numeric_limits<std::int32_t>::max()};
    // Kind starts at 0, outside the table, so the fallback damage of 100 is rolled too.
    for (int lord = 0; lord < attack_area::kMaouRows; ++lord)
        for (int kind = 0; kind <= attack_area::kKinds; ++kind) {
            bases.push_back(attack_area::lookup(false, lord, kind).damage);
            bases.push_back(attack_area::lookup(true, lord, kind).damage);
        }
    // Above 2^24 odd draws lie halfway between two floats: 2^24 + 1 rounds down and 2^24 + 3
    // rounds up. 0x7FFFFFFF would round to 2^31, turning the fraction into a full 1.0.
    std::vector<std::int32_t> draws = {
        0, 1, 2, 3, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, (1 << 24) + 3, 0x7FFFFFFE, 0x7FFFFFFF};
    engine::Random random;
    // A fixed seed repeats the same draws on every run, so a failure can be reproduced.
    random.seed(77);
    for (int k = 0; k < 20000; ++k) draws.push_back(random.next31());
    // A power of two is exact in double and a 31-bit draw fits its mantissa, so the reference
    // fraction carries no rounding and stays below 1.
    constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;
    for (const std::int32_t base : bases) {
        const attack_area::Roller roller(base);
        for (const std::int32_t draw : draws)
            ASSERT_EQ(roller(draw), attack_area::roll(base, draw * kTwoToMinus31)) << base << " " << draw;
    }
}

TEST(MaouFallReward, MultipliersSpeedAndChestBonus) {
    struct Case {
        const char* what;
        std::int64_t base;
        // A koukaClass of 0 means no class multiplier; multiplying by it would wipe out the
        // reward.
        float koukaGoald, koukaClass, speed;
        std::int32_t bonus;
        std::int64_t coins;
    };
    // The thresholds differ: a coin multiplier of 0.1 applies, a class multiplier of 0.1 does not.
    // Truncation follows each product, so 5 x 1.5 = 7, then 7 x 1.5 = 10, where a single
    // truncation at the end would give 11. A bonus of 3 triples the coins, while 1 pays the same
    // as 0. Overflow stops at the largest 64-bit value instead of wrapping.
    for (const Case c : {
             Case{"plain", 7, 1.0f, 0.0f, 1.0f, 0, 7},
             Case{"awakening pays twice", 7, 1.0f, 0.0f, 2.0f, 0, 14},
             Case{"chest bonus three times", 7, 1.0f, 0.0f, 1.0f, 3, 21},
             Case{"both six times", 7, 1.0f, 0.0f, 2.0f, 3, 42},
             Case{"bonus ended", 7, 1.0f, 0.0f, 1.0f, 1, 7},
             Case{"coin multiplier from 0.1 up", 100, 0.1f, 0.0f, 1.0f, 0, 10},
             Case{"class multiplier only above 0.1", 100, 1.0f, 0.1f, 1.0f, 0, 100},
             Case{"class multiplier", 100, 1.5f, 1.2f, 1.0f, 0, 180},
             Case{"each product truncates", 5, 1.5f, 1.5f, 1.0f, 0, 10},
             Case{"saturates", std::numeric_limits<std::int64_t>::max() / 2, 1.0f, 0.0f, 2.0f, 3,
                  std::numeric_limits<std::int64_t>::max()},
         })
        EXPECT_EQ(fallReward(c.base, c.koukaGoald, c.koukaClass, c.speed, c.bonus), c.coins) << c.what;
}

}  // namespace
