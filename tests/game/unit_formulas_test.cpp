// The per-class numbers of recruiting and attacking, and how a roll becomes queued hits.

#include "units/unit_formulas.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "units/attack_table.hpp"

namespace {

using namespace unit_formulas;

// With a base of 10, level 2 gives 9.93 and level 11 gives 10 - 10 x 0.07 = 9.3. Level 0 counts as
// level 1, and the skill cut comes off last in the same unit, so 9.3 - 2.5 = 6.8.
TEST(UnitFormulas, ProductionPeriodLosesSevenHundredthsPerLevelAndTheSkillCut) {
    struct Case {
        std::int32_t lv;
        float cut;
        float period;
    };
    const Case cases[] = {{0, 0, 10.0f}, {1, 0, 10.0f},   {2, 0, 9.93f},
                          {11, 0, 9.3f}, {1, 0.5f, 9.5f}, {11, 2.5f, 6.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        EXPECT_NEAR(seisanPeriod(10.0f, c.lv, c.cut), c.period, 1e-5);
    }
}

// Growth is linear on the base, and the multiplier applies to the grown value: 750 at level 3 is
// 750 + 2 x 75 = 900, doubled to 1800. The fraction is dropped, not rounded, so 120 x 1.716 =
// 205.92 gives 205.
TEST(UnitFormulas, StartingHpGainsTenPercentOfBasePerLevelThenTheMultiplier) {
    struct Case {
        std::int32_t base, lv;
        float multiplier;
        std::int64_t hp;
    };
    const Case cases[] = {
        {100, 1, 1.0f, 100},   {100, 2, 1.0f, 110}, {100, 11, 1.0f, 200},
        {750, 3, 2.0f, 1800},  {172, 2, 1.0f, 189},  // 172 + 17.2, truncated
        {100, 2, 0.05f, 110},                        // a multiplier below 0.1 is not applied
        {120, 1, 1.716f, 205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base * 1000 + c.lv);
        EXPECT_EQ(startingHp(c.base, c.lv, c.multiplier), c.hp);
    }
}

// Unlike hit points, power compounds: 10 at level 3 is 10 x 1.1 x 1.1 = 12.1, cut to 12. A
// multiplier of 0.05 is ignored here too.
TEST(UnitFormulas, PowerGrowsByATenthPerLevelInSinglePrecision) {
    struct Case {
        std::int32_t base, lv;
        float multiplier;
        std::int64_t power;
    };
    const Case cases[] = {
        {10, 1, 1.0f, 10},  {10, 2, 1.0f, 11},
        {10, 3, 1.0f, 12},  // 12.1
        {10, 2, 2.0f, 22},  {10, 2, 0.05f, 11},
        {40, 1, 1.43f, 57}, {41943040, 45, 1.0f, 2'781'012'480},  // past the 32-bit range: powers stay 64-bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        const std::int64_t got = attackPower(c.base, c.lv, c.multiplier);
        // Near 2.8 thousand million neighbouring floats lie 256 apart, so the large case allows
        // 0.1 percent while small powers must match exactly.
        if (c.power > 1'000'000'000)
            EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.power), c.power * 1e-3);
        else
            EXPECT_EQ(got, c.power);
    }
}

// Level 21 is 20 steps above the first, 20 x 0.05 = 1 off the base of 10; the last argument is
// subtracted as it stands.
TEST(UnitFormulas, AttackIntervalShortensByFiveHundredthsPerLevel) {
    EXPECT_FLOAT_EQ(hitInterval(10.0f, 1, 0), 10.0f);
    EXPECT_FLOAT_EQ(hitInterval(10.0f, 21, 0), 9.0f);
    EXPECT_FLOAT_EQ(hitInterval(10.0f, 1, 0.5f), 9.5f);
}

TEST(UnitFormulas, RollLiesBetweenEightyAndHundredTwentyPercent) {
    // The largest draw below 1 used here; a float would round it to 1, hence the upper bound of 12
    // is inclusive.
    const double almostOne = 1.0 - std::ldexp(1.0, -31);
    EXPECT_FLOAT_EQ(damageRoll(10, 0), 8.0f);
    EXPECT_FLOAT_EQ(damageRoll(10, 0.5), 10.0f);
    EXPECT_LE(damageRoll(10, almostOne), 12.0f);
    EXPECT_GT(damageRoll(10, almostOne), 11.99f);
    EXPECT_FLOAT_EQ(damageRoll(11, 0), 8.8f);
    EXPECT_FLOAT_EQ(damageRoll(11, 0.5), 11.0f);
    // P x r in single precision: one float step below the roll a double product gives.
    EXPECT_EQ(damageRoll(9'999'991, 0.987654321), 11'950'606.0f);
}

// Fractions are cut toward zero and NaN becomes 0. The limits must be handled before the cast,
// because converting an out-of-range floating value to an integer is undefined in C++.
TEST(UnitFormulas, HitSharesSaturateAtTheEndsOfThirtyTwoBits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(toHitShare(3'000'000'000.0), kMax);
    EXPECT_EQ(toHitShare(2'147'483'647.0), kMax);
    EXPECT_EQ(toHitShare(2'147'483'646.9), 2'147'483'646);
    EXPECT_EQ(toHitShare(-3'000'000'000.0), kMin);
    EXPECT_EQ(toHitShare(12.9), 12);
    EXPECT_EQ(toHitShare(std::nan("")), 0);
    EXPECT_EQ(truncToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(truncToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
}

// Class 5 splits 40 to 60 before the 32-bit limit applies, so both shares of a huge roll fit.
// Class 6 deals the whole truncated roll twice, and class 10 drops the remainder of its division
// by three.
TEST(UnitFormulas, EachClassSplitsItsRollIntoItsHits) {
    struct Case {
        int kind;
        float roll;
        std::vector<std::int64_t> hits;
    };
    const std::vector<Case> cases = {
        {1, 100, {100}},
        {1, 3e9f, {2'147'483'647}},  // three thousand million queues as the largest 32-bit value
        {5, 100, {40, 60}},
        {5, 3e9f, {1'200'000'000, 1'800'000'000}},
        {6, 12.5f, {12, 12}},
        {10, 100, {33, 33, 33}},
        {10, 3e9f, {715'827'882, 715'827'882, 715'827'882}},  // the saturated roll, divided
        {12, 99.9f, {99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const unit_attack::HitAmounts hits =
            unit_attack::hitAmounts(unit_attack::classAttack(c.kind), c.roll);
        // Comparing whole vectors also checks the number and order of the hits.
        EXPECT_EQ(std::vector<std::int64_t>(hits.begin(), hits.end()), c.hits);
    }
}

}  // namespace
