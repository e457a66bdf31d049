// The attack cycles: when each class's hits reach the damage queue, how long a cycle lasts, what a
// hit carries, and that the demon lord only loses HP when a number is shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/battle_fixture.hpp"
#include "maou/unit_damage.hpp"
#include "units/damage_numbers.hpp"
#include "units/recruiting.hpp"
#include "units/unit_attack.hpp"

namespace {

struct QueuedHit {
    double at;  // seconds since the unit was recruited
    std::int64_t amount;
    std::int32_t kind;
};

class UnitAttackTest : public BattleFixture {
  protected:
    // A returning player's field with nothing running but what the test adds.
    void startQuiet() {
        prepareReturningPlayer();
        start();
        quietField();
        for (int c = 0; c < BattleField::kClassCount; ++c) {
            app.hp_lv[c] = app.power_lv[c] = app.hit_lv[c] = 1;
        }
        // The strongest classes would fell the first demon lord within a cycle.
        app.maou_hp = app.maou_hp_max = 77'777'777'777'777;
    }

    // Recruits one unit of `kind` and records every queue entry written for `seconds`.
    std::vector<QueuedHit> recruitAndWatch(int kind, double seconds) {
        recruiting::addUnit(*battle, kind);
        std::vector<QueuedHit> hits;
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 1; f <= frames; ++f) {
            const int before = battle->damages.damageWrite;
            runFrames(1);
            for (int k = before; k != battle->damages.damageWrite; k = (k + 1) % DamageQueue::kSlots)
                hits.push_back({f / 60.0, battle->damages[k].amount, 0});
        }
        return hits;
    }
};

struct CycleCase {
    int kind;
    float speed;
    // In game seconds, which the speed factor divides.
    double firstHit;           // from the recruit: the 0.5 s entrance hop + the class's strike moment
    std::vector<double> then;  // further hits of the same cycle, after the first
    double cycle;              // cycle length without the random rest of up to 0.5 s
    double power;              // P at level 1
    double shareSum = 1;       // what the hits of one cycle add up to, in rolls
    std::string name() const {
        return "kind_" + std::to_string(kind) + (speed != 1 ? "_at_double_speed" : "");
    }
    friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name(); }
};

class UnitAttackCycleTest : public UnitAttackTest, public ::testing::WithParamInterface<CycleCase> {};

// H = 10 at hit level 1. Casters chant k = 10 times (4.0 s).
INSTANTIATE_TEST_SUITE_P(
    Classes, UnitAttackCycleTest,
    ::testing::Values(CycleCase{1, 1, 5.65, {}, 13.0, 10}, CycleCase{1, 2, 5.65, {}, 13.0, 10},
                      CycleCase{2, 1, 5.65, {}, 13.4, 40}, CycleCase{3, 1, 8.7, {}, 14.7, 160},
                      CycleCase{3, 2, 6.7, {}, 12.7, 160},  // awakening: the chant is m = 5 poses
                      CycleCase{4, 1, 5.77, {}, 13.3, 640}, CycleCase{5, 1, 5.85, {1.2}, 15.0, 2560},
                      CycleCase{6, 1, 5.75, {0.9}, 14.1, 10240, 2}, CycleCase{7, 1, 8.7, {}, 15.0, 40960},
                      CycleCase{8, 1, 5.75, {}, 14.6, 163840}, CycleCase{9, 1, 8.7, {}, 15.5, 655360},
                      CycleCase{10, 1, 8.7, {1.0, 2.0}, 17.0, 2621440},
                      CycleCase{11, 1, 8.7, {}, 14.8, 10485760}, CycleCase{12, 1, 6.55, {}, 14.4, 41943040}),
    [](const auto& info) { return info.param.name(); });

TEST_P(UnitAttackCycleTest, HitsComeAtTheStrikeMomentOfEveryCycle) {
    const CycleCase& c = GetParam();
    startQuiet();
    battle->speed = c.speed;
    const auto hits = recruitAndWatch(
        c.kind, (c.firstHit + c.cycle + 0.6 + (c.then.empty() ? 0 : c.then.back())) / c.speed + 5);
    const std::size_t perCycle = 1 + c.then.size();
    ASSERT_EQ(hits.size(), 2 * perCycle);

    // Frames are 1/60 s and a new action starts on the frame after its call-back.
    constexpr double kSlack = 2.5 / 60;
    EXPECT_NEAR(hits[0].at, c.firstHit / c.speed, kSlack);
    for (std::size_t i = 0; i < c.then.size(); ++i)
        EXPECT_NEAR(hits[i + 1].at - hits[0].at, c.then[i] / c.speed, kSlack) << "hit " << i + 2;
    const double cycle = hits[perCycle].at - hits[0].at;
    EXPECT_GE(cycle, c.cycle / c.speed - kSlack);
    EXPECT_LE(cycle, (c.cycle + 0.5) / c.speed + kSlack);

    // The hits of one cycle share one roll of 80 % .. 120 % of the power (the assassin strikes it
    // twice).
    for (std::size_t cycleNo = 0; cycleNo < 2; ++cycleNo) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < perCycle; ++i) sum += hits[cycleNo * perCycle + i].amount;
        EXPECT_GE(sum, static_cast<std::int64_t>(0.8 * c.power * c.shareSum) - 3);
        EXPECT_LE(sum, static_cast<std::int64_t>(1.2 * c.power * c.shareSum));
    }
}

TEST_F(UnitAttackTest, AnAttackCycleCarriesWeaponAndEffectAndRemovesThem) {
    startQuiet();
    recruiting::addUnit(*battle, 1);
    const int slot = battle->units.lastUnitNo;
    runSeconds(0.6);  // landed: the first cycle has begun
    ASSERT_TRUE(battle->units[slot].buki);
    ASSERT_TRUE(battle->units[slot].effect);
    EXPECT_FALSE(battle->units[slot].effect->isVisible());
    EXPECT_EQ(battle->units[slot].effect->zOrder(), 1000);
    runSeconds(5.1);  // just past the strike moment
    ASSERT_TRUE(battle->units[slot].effect);
    EXPECT_TRUE(battle->units[slot].effect->isVisible());
    runSeconds(2.0);  // the effect's five cells and the swing are over
    EXPECT_FALSE(battle->units[slot].effect);
    EXPECT_FALSE(battle->units[slot].buki);
    EXPECT_EQ(countSprites("u_attack_1.png"), 0);
}

TEST_F(UnitAttackTest, EveryCycleTakesTheSlotsWeaponAndEffectSpritesAgain) {
    startQuiet();
    recruiting::addUnit(*battle, 1);
    const int slot = battle->units.lastUnitNo;
    runSeconds(0.6);  // the first cycle has begun
    ASSERT_TRUE(battle->units[slot].buki);
    ASSERT_TRUE(battle->units[slot].effect);
    const engine::Node* weapon = battle->units[slot].buki.get();
    const engine::Node* effect = battle->units[slot].effect.get();
    const std::size_t children = battle->stage().childCount();
    // Three more cycles: each puts the same two sprites back on the field, and only them.
    for (int cycle = 0; cycle < 3; ++cycle) {
        runSeconds(13.5);
        EXPECT_LE(countSprites("u_attack_1.png"), 1);
        EXPECT_LE(battle->stage().childCount(), children);
    }
    for (int f = 0; f < 14 * 60 && !battle->units[slot].effect; ++f) runFrames(1);
    ASSERT_TRUE(battle->units[slot].effect);
    EXPECT_EQ(battle->units[slot].effect.get(), effect);
    ASSERT_TRUE(battle->units[slot].buki);
    EXPECT_EQ(battle->units[slot].buki.get(), weapon);
}

TEST_F(UnitAttackTest, ASlotRecycledMidCycleGivesItsNextUnitAWholeCycle) {
    startQuiet();
    recruiting::addUnit(*battle, 5);  // the swordsman: weapon and effect both out before the slash
    const int slot = battle->units.lastUnitNo;
    runSeconds(5.0);
    ASSERT_TRUE(battle->units[slot].buki);
    ASSERT_TRUE(battle->units[slot].effect);
    const int queuedBefore = battle->damages.damageWrite;
    unit_damage::unitDamage(*battle, slot, 2'000'000'000);  // felled mid-cycle
    ASSERT_FALSE(battle->units.isLive(slot));
    runSeconds(2.0);  // the fall is over and the slot free
    ASSERT_TRUE(battle->units.isFree(slot));
    EXPECT_FALSE(battle->units[slot].buki);
    EXPECT_FALSE(battle->units[slot].effect);
    EXPECT_EQ(countSprites("u_attack_5.png"), 0);
    // Only the fall's own number was queued: the cut-off cycle struck nothing.
    EXPECT_EQ((battle->damages.damageWrite - queuedBefore + DamageQueue::kSlots) % DamageQueue::kSlots, 1);

    // The next recruit takes the slot, and its own class's cycle runs whole, on time.
    const auto hits = recruitAndWatch(1, 5.65 + 13.0 + 0.6 + 1);
    ASSERT_EQ(battle->units.lastUnitNo, slot);
    ASSERT_EQ(hits.size(), 2u);
    constexpr double kSlack = 2.5 / 60;
    EXPECT_NEAR(hits[0].at, 5.65, kSlack);
    EXPECT_GE(hits[1].at - hits[0].at, 13.0 - kSlack);
    EXPECT_LE(hits[1].at - hits[0].at, 13.5 + kSlack);
}

TEST_F(UnitAttackTest, DemonLordLosesHpOnlyWhenTheNumberIsShown) {
    startQuiet();
    const std::int64_t full = app.maou_hp;
    recruiting::addUnit(*battle, 1);
    int queued = -1;
    for (int f = 0; f < 8 * 60 && queued < 0; ++f) {
        const int before = battle->damages.damageWrite;
        runFrames(1);
        if (battle->damages.damageWrite != before) queued = before;
    }
    ASSERT_GE(queued, 0);
    EXPECT_EQ(battle->damages[queued].kind, -1);
    EXPECT_EQ(app.maou_hp, full);  // queued, not yet shown
    const std::int64_t amount = battle->damages[queued].amount;
    runFrames(1);
    EXPECT_EQ(battle->damages[queued].kind, 0);
    EXPECT_EQ(app.maou_hp, full - amount);
    const auto& label = battle->damages[queued].label;
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), std::to_string(amount));
    EXPECT_EQ(label->zOrder(), 1010);
}

TEST_F(UnitAttackTest, ARollBeyondThirtyTwoBitsIsQueuedAsTheLargestValue) {
    startQuiet();
    app.power_lv[11] = 45;  // the princess's power: about 2.8 thousand million, rolls 2.2 .. 3.3
    ASSERT_GT(unit_attack::getDamage(*battle, 11), 2'700'000'000);
    const auto hits = recruitAndWatch(12, 7.0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, std::numeric_limits<std::int32_t>::max());
}

TEST_F(UnitAttackTest, DefeatSequenceLetsTheCurrentCycleEndAndStartsNoOther) {
    startQuiet();
    recruiting::addUnit(*battle, 1);
    const int slot = battle->units.lastUnitNo;
    runSeconds(1.0);
    battle->taosuFlag = 1;
    EXPECT_GT(battle->units[slot].sprite->numberOfRunningActions(), 0u);
    runSeconds(14.0);  // one whole cycle
    EXPECT_EQ(battle->units[slot].sprite->numberOfRunningActions(), 0u);
    unit_attack::unitAttack(*battle, slot);
    EXPECT_EQ(battle->units[slot].sprite->numberOfRunningActions(), 0u);
    EXPECT_FALSE(battle->units[slot].buki);
    EXPECT_FALSE(battle->units[slot].effect);
}

TEST_F(UnitAttackTest, FallingAndFreeSlotsStartNoCycle) {
    startQuiet();
    recruiting::addUnit(*battle, 1);
    const int slot = battle->units.lastUnitNo;
    battle->units[slot].sprite->stopAllActions();
    battle->units.fall(slot);  // its fall animation runs
    unit_attack::unitAttack(*battle, slot);
    EXPECT_EQ(battle->units[slot].sprite->numberOfRunningActions(), 0u);
    EXPECT_FALSE(battle->units[slot].effect);
    unit_attack::unitAttack(*battle, 999);  // never used
    unit_attack::unitAttack(*battle, -1);
    unit_attack::unitAttack(*battle, UnitPool::kSlots);
    EXPECT_FALSE(battle->units[999].effect);
}

TEST_F(UnitAttackTest, QueueWritersStoreTheirKindAndWrapAfterThreeHundred) {
    startQuiet();
    battle->damages.damageWrite = 298;
    damage_numbers::showDamage(battle->damages, 5, 7, {1, 2});
    damage_numbers::showDamage(battle->damages, -3, 8, {1, 2});
    damage_numbers::showDamage2(battle->damages, 9, {3, 4}, 2005);
    EXPECT_EQ(battle->damages[298].kind, 1002);
    EXPECT_EQ(battle->damages[299].kind, -3);
    EXPECT_EQ(battle->damages[0].kind, 2005);
    EXPECT_EQ(battle->damages[0].amount, 9);
    EXPECT_EQ(battle->damages.damageWrite, 1);

    for (int i = 0; i < 200; ++i) damage_numbers::showUnitDamage(battle->damages, 100, {0, 0});
    for (int k = 1; k <= 200; ++k) {
        EXPECT_EQ(battle->damages[k].kind, -1);
        EXPECT_GE(battle->damages[k].amount, 80);
        EXPECT_LT(battle->damages[k].amount, 120);
    }
}

}  // namespace
