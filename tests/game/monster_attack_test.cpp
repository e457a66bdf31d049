// A monster's strike on the units: on its own period, a random live unit, up to twice the class's
// health, through unitDamage.

#include <gtest/gtest.h>

#include "game/battle_fixture.hpp"
#include "units/recruiting.hpp"

namespace {

class MonsterAttackTest : public BattleFixture {
  protected:
    // One rank-1 monster in slot 0 and the units the load step recruited; only the monster acts.
    void startWithMonster() {
        prepareReturningPlayer();
        engine.store().setInteger("key_show_enemy_kbn_0", 0);
        start();
        quietField();
    }
    int strikeEffects() { return countSprites("enemy_attack0.png"); }
};

TEST_F(MonsterAttackTest, StrikesALiveUnitOnItsPeriodForUpToTwiceItsHealth) {
    startWithMonster();
    ASSERT_EQ(battle->units.battleCnt, 1);
    const int unit = battle->units.lastUnitNo;
    constexpr std::int32_t kTough = 1'000'000'000;
    battle->units[unit].hp = kTough;

    // The period is drawn between 10.35 s and 14.35 s; nothing strikes before.
    runSeconds(10.3);
    EXPECT_EQ(battle->units[unit].hp, kTough);
    EXPECT_EQ(strikeEffects(), 0);
    int struckAt = -1;
    for (int f = 0; f < 4 * 60 + 6 && struckAt < 0; ++f) {
        runFrames(1);
        if (strikeEffects() > 0) struckAt = f;
    }
    ASSERT_GE(struckAt, 0) << "no strike within 14.35 s";
    runFrames(1);  // the strike step runs on the effect's first frame
    const std::int64_t dealt = kTough - battle->units[unit].hp;
    EXPECT_GE(dealt, 0);
    EXPECT_LT(dealt, 2 * recruiting::getHp(*battle, 0));
    EXPECT_EQ(battle->monsters[0].attackEffect->position(), battle->units[unit].sprite->position());
    runSeconds(0.95);
    EXPECT_EQ(strikeEffects(), 0);
    EXPECT_EQ(battle->monsters[0].attackEffect, nullptr);
}

TEST_F(MonsterAttackTest, StrikesFellUnitsAndDoNothingOnAnEmptyField) {
    startWithMonster();
    const int unit = battle->units.lastUnitNo;
    battle->units[unit].hp = 1;
    app.goald_cnt[0] = 40;
    runSeconds(15);
    // A one-HP unit falls to any strike but a zero roll.
    EXPECT_EQ(battle->units.battleCnt, 0);
    EXPECT_EQ(app.unit_higai[0], 1);
    runSeconds(2);
    EXPECT_EQ(battle->units.kind(unit), 0);
    // With nobody left the next strikes find no target.
    for (int f = 0; f < 30 * 60; ++f) {
        runFrames(1);
        ASSERT_EQ(strikeEffects(), 0) << "frame " << f;
    }
    EXPECT_EQ(app.unit_higai[0], 1);
}

TEST_F(MonsterAttackTest, EveryStrikeShowsTheMonstersOneEffectAgainAndOutlivesTheMonster) {
    startWithMonster();
    const int unit = battle->units.lastUnitNo;
    constexpr std::int32_t kTough = 1'000'000'000;
    battle->units[unit].hp = kTough;
    auto nextStrike = [&] {
        for (int f = 0; f < 15 * 60; ++f) {
            runFrames(1);
            if (battle->monsters[0].attackEffect) return battle->monsters[0].attackEffect;
        }
        return engine::SpritePtr{};
    };
    const engine::SpritePtr first = nextStrike();
    ASSERT_NE(first, nullptr);
    runSeconds(1);
    ASSERT_EQ(battle->monsters[0].attackEffect, nullptr);
    const std::int32_t afterFirst = battle->units[unit].hp;
    EXPECT_LT(afterFirst, kTough);

    // The next strike shows the same sprite, whole again until its first cell, and strikes again.
    const engine::SpritePtr second = nextStrike();
    ASSERT_EQ(second, first);
    EXPECT_FALSE(second->hasCutOut());
    EXPECT_EQ(second->position(), battle->units[unit].sprite->position());
    runFrames(1);
    EXPECT_LE(battle->units[unit].hp, afterFirst);
    EXPECT_TRUE(second->hasCutOut());

    // A monster that leaves mid-strike leaves its strike to end on its own.
    battle->monsters.clear(0);
    runSeconds(1);
    EXPECT_EQ(strikeEffects(), 0);
    EXPECT_EQ(battle->monsters[0].attackEffect, nullptr);
}

}  // namespace
