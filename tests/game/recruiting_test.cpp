// Recruiting: field taps, the production timers and the 1000-slot pool, seen as a player would
// (taps through the scene's touch handlers, time passing) and checked on the pool and the record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_scene_fixture.hpp"
#include "monsters/monster_spawn.hpp"
#include "units/recruiting.hpp"

namespace {

class RecruitingTest : public BattleSceneFixture {
  protected:
    // An open spot of the battle field, away from every button.
    static constexpr engine::Vec2 kField{320, 700};

    void tap(engine::Vec2 p = kField) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        runFrames(1);
    }

    // Keeps the monsters and the demon lord from felling units; production and attacks run on.
    void quietEnemies() {
        if (battle->enemySecNode) battle->enemySecNode->stopAllActions();
        if (battle->maouSprite) battle->maouSprite->stopAllActions();
    }

    int liveUnits() const {
        int n = 0;
        for (int i = 0; i < UnitPool::kSlots; ++i)
            if (battle->units.kind(i) >= 1 && battle->units.kind(i) <= 99 && battle->units[i].sprite) ++n;
        return n;
    }
};

struct TapCase {
    const char* name;
    float koukaTap;
    std::vector<int> recruitedAfterTap;  // cumulative, after taps 1, 2, ...
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class UnitPoolTapTest : public RecruitingTest, public ::testing::WithParamInterface<TapCase> {};

// Without the skill every second tap recruits; with 0.8 a tap, taps 2..5 recruit one each
// (gauge 0.8, 1.6, 1.4, 1.2, 1.0 before recruiting).
INSTANTIATE_TEST_SUITE_P(Skill, UnitPoolTapTest,
                         ::testing::Values(TapCase{"no_tap_bonus", 0.0f, {0, 1, 1, 2, 2, 3}},
                                           TapCase{"tap_bonus_0_3", 0.3f, {0, 1, 2, 3, 4, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnitPoolTapTest, TapsRecruitTheWholePartOfTheGauge) {
    const TapCase& c = GetParam();
    prepareReturningPlayer();
    startScene();
    quietField();
    battle->koukaTap = c.koukaTap;
    const int before = battle->units.battleCnt;
    const float seisanBefore = app.all_seisan;
    const int ougiBefore = app.ougi_cnt;
    for (std::size_t t = 0; t < c.recruitedAfterTap.size(); ++t) {
        tap();
        EXPECT_EQ(battle->units.battleCnt - before, c.recruitedAfterTap[t]) << "after tap " << t + 1;
    }
    const auto taps = static_cast<float>(c.recruitedAfterTap.size());
    EXPECT_EQ(liveUnits(), battle->units.battleCnt);
    EXPECT_EQ(app.max_battle_cnt, battle->units.battleCnt);
    EXPECT_NEAR(app.all_seisan - seisanBefore, taps * (0.5f + c.koukaTap), 1e-4);
    EXPECT_EQ(app.ougi_cnt, ougiBefore + static_cast<int>(taps));
    // Only class 0 is unlocked; recruits hop in from beyond the right edge.
    for (int i = 0; i < UnitPool::kSlots; ++i) {
        if (battle->units.kind(i) == 0) continue;
        EXPECT_EQ(battle->units.kind(i), 1);
        EXPECT_EQ(battle->units[i].hp, 100);
    }
}

TEST_F(RecruitingTest, TouchEndWithoutItsBeginAndTapsOnButtonsRecruitNothing) {
    prepareReturningPlayer();
    startScene();
    quietField();
    battle->koukaTap = 0.5f;  // one recruit per tap
    const int before = battle->units.battleCnt;

    engine::InputEvent lift;
    lift.kind = engine::InputEvent::Kind::touchEnded;
    lift.touch.location = kField;
    engine.director().pushEvent(lift);
    runFrames(1);
    EXPECT_EQ(battle->units.battleCnt, before);

    tap(ui->rankButton->position());
    EXPECT_EQ(battle->units.battleCnt, before);
    tap();
    EXPECT_EQ(battle->units.battleCnt, before + 1);
}

TEST_F(RecruitingTest, TouchBeginStrikesTheMonsterUnderTheFingerOnlyOnTheOpenField) {
    prepareReturningPlayer();
    startScene();
    quietField();
    monster_spawn::showEnemy(*battle);
    int slot = -1;
    for (int i = 0; i < MonsterSlots::kSlots && slot < 0; ++i)
        if (battle->monsters[i].sprite) slot = i;
    ASSERT_GE(slot, 0);
    runSeconds(1.1);  // faded in: it can be struck now
    const engine::Vec2 at = battle->monsters[slot].sprite->position();
    const int rank = battle->monsters[slot].rank;
    ASSERT_GT(rank, 1);

    ui->modalKbn = 10;  // a menu is open: the touch only ripples
    tap(at);
    EXPECT_EQ(battle->monsters[slot].rank, rank);
    EXPECT_EQ(countSprites("hamon.png"), 1);

    ui->modalKbn = 0;
    tap(at);
    EXPECT_EQ(battle->monsters[slot].rank, rank - 1);
    EXPECT_EQ(countSprites("hamon.png"), 2);
}

TEST_F(RecruitingTest, FieldTapsChargeTheSpecialMoveGaugeUpToThreeHundred) {
    prepareReturningPlayer();
    engine.store().setInteger("key_ougi_cnt", 299);
    startScene();
    quietField();
    tap();
    EXPECT_EQ(app.ougi_cnt, 300);
    tap();
    EXPECT_EQ(app.ougi_cnt, 300);
    EXPECT_EQ(battle->tapSeisanGauge, 0.0f);  // both taps still recruited
}

TEST_F(RecruitingTest, RecruitTrophiesFirstOfAClassAndOnlyTheHighestLifetimeThreshold) {
    prepareReturningPlayer();
    engine.store().setFloat("key_all_seisan", 1'500.0f);
    engine.store().setInteger("key_seisan_lv_4", 1);
    startScene();
    quietField();
    // The load step recruited the first units of classes 0 and 4.
    EXPECT_EQ(app.jisseki_kbn[1], 1);
    EXPECT_EQ(app.jisseki_kbn[5], 1);
    EXPECT_EQ(app.jisseki_kbn[2], 0);

    tap();  // gauge 0.5: no recruit, no lifetime trophy
    EXPECT_EQ(app.jisseki_kbn[14], 0);
    tap();
    EXPECT_EQ(app.jisseki_kbn[14], 1);
    EXPECT_EQ(app.jisseki_kbn[13], 0);  // skipped in one jump, never awarded by this rule
    auto texts = shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " -奖杯获得- "), texts.end());
}

TEST_F(RecruitingTest, ProductionRecruitsOnItsCadenceAndABoughtLevelRestartsIt) {
    prepareReturningPlayer();
    startScene();
    quietEnemies();
    // Level 1: 10 s plus a head start under 1 s per cycle; the load step recruited the first.
    EXPECT_EQ(battle->units.battleCnt, 1);
    runSeconds(9.9);
    EXPECT_EQ(battle->units.battleCnt, 1);
    runSeconds(12.2);  // 22.1 s: two more cycles have ended, the third cannot have
    EXPECT_EQ(battle->units.battleCnt, 3);

    // The level menu stops the timer and restarts it once a production level is bought.
    app.seisan_lv[0] = 11;
    battle->seisanNode[0]->stopAllActions();
    recruiting::setSeisanAct(*battle, 0);
    EXPECT_EQ(battle->units.battleCnt, 4);
    EXPECT_FLOAT_EQ(recruiting::getSeisan(*battle, 0), 10.0f - 0.7f);
    runSeconds(9.2);
    EXPECT_EQ(battle->units.battleCnt, 4);
    runSeconds(1.2);  // 10.4 s after the purchase: the new, shorter period has run out
    EXPECT_EQ(battle->units.battleCnt, 5);
    EXPECT_EQ(app.max_battle_cnt, 5);
}

TEST_F(RecruitingTest, AwakeningHalvesTheProductionPeriod) {
    prepareReturningPlayer();
    startScene();
    quietEnemies();
    battle->speed = 2.0f;
    recruiting::setSeisanAct(*battle, 0);
    EXPECT_EQ(battle->units.battleCnt, 2);
    runSeconds(4.9);
    EXPECT_EQ(battle->units.battleCnt, 2);
    runSeconds(0.7);
    EXPECT_EQ(battle->units.battleCnt, 3);
}

TEST_F(RecruitingTest, PoolStopsAtAThousandAndRefillsTheLowestFreeSlot) {
    prepareReturningPlayer();
    startScene();
    quietField();
    for (int i = 0; i < 1'005; ++i) recruiting::addUnit(*battle, 1);
    EXPECT_EQ(battle->units.battleCnt, UnitPool::kSlots);
    EXPECT_EQ(liveUnits(), UnitPool::kSlots);
    EXPECT_EQ(battle->units.lastUnitNo, UnitPool::kSlots - 1);

    // A full pool loses the recruit; the tap still counts.
    battle->koukaTap = 0.5f;
    const float seisan = app.all_seisan;
    tap();
    EXPECT_EQ(battle->units.battleCnt, UnitPool::kSlots);
    EXPECT_FLOAT_EQ(app.all_seisan, seisan + 1.0f);

    // A slot freed at the end of a fall is the next one used.
    for (int slot : {700, 300}) {
        battle->units[slot].sprite->removeFromParent();
        battle->units.release(slot);
        --battle->units.battleCnt;
    }
    app.hp_lv[2] = 1;
    recruiting::addUnit(*battle, 3);
    EXPECT_EQ(battle->units.lastUnitNo, 300);
    EXPECT_EQ(battle->units.kind(300), 3);
    EXPECT_EQ(battle->units[300].hp, 144);
}

TEST_F(RecruitingTest, NoUnlockedClassRecruitsNobodyAndSaysSoOnce) {
    prepareReturningPlayer();
    engine.store().setInteger("key_seisan_lv_0", 0);  // only an edited store looks like this
    startScene();
    EXPECT_EQ(battle->units.battleCnt, 0);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 6; ++i) tap();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(battle->units.battleCnt, 0);
    EXPECT_LT(battle->tapSeisanGauge, 1.0f);
    const auto first = err.find("no unit class is unlocked");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("no unit class is unlocked", first + 1), std::string::npos) << err;
}

TEST_F(RecruitingTest, TimeAttackRecruitsTheFixedArmyAndWraps) {
    app.time_attack_kbn = 1;
    prepareReturningPlayer();
    startScene();
    quietField();
    std::vector<int> kinds;
    for (int i = 0; i < 12; ++i) {
        recruiting::tapSeisan(*battle);
        if (i % 2 == 1) kinds.push_back(battle->units.kind(battle->units.lastUnitNo));
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 2, 1, 2, 3}));

    battle->timeAttack->armyCursor = 77;  // the last real entry: the twelfth of the run 1..12
    recruiting::tapSeisan(*battle);
    recruiting::tapSeisan(*battle);
    EXPECT_EQ(battle->units.kind(battle->units.lastUnitNo), 12);
    EXPECT_EQ(battle->timeAttack->armyCursor, 0);
}

}  // namespace
