// Tests of the battle's frame update: charges, saves, trophies, counters, clocks, damage numbers.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle_scene_fixture.hpp"
#include "units/damage_numbers.hpp"

namespace {

using MainLoopTest = BattleSceneFixture;

TEST_F(MainLoopTest, SecCommandAddsAChargeEvery1800SecondsUpToFive) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    const std::int64_t now = engine.clock().now();
    struct Case {
        std::int64_t since;
        int charges;
        int expected;
    };
    // The first two cases sit on either side of the period. In the third, 5,000 s holds two whole
    // periods but only one place is free, so 4 ends at 5.
    for (const Case c : {Case{1'799, 2, 2}, Case{1'800, 2, 3}, Case{5'000, 4, 5}, Case{1'800, 5, 5}}) {
        app.last_ksk_time = now - c.since;
        app.ksk_cnt = c.charges;
        scene.secCommand();
        EXPECT_EQ(app.ksk_cnt, c.expected) << c.since << " s, " << c.charges << " charges";
        // A full period moves the stamp to now, even when the charges were already full. The
        // remainder is not carried over: after 5,000 s the stamp is now, not 1,400 s earlier.
        EXPECT_EQ(app.last_ksk_time, c.since >= 1'800 ? now : now - c.since);
    }
}

TEST_F(MainLoopTest, PeriodicCommandSavesEverySixtySeconds) {
    prepareReturningPlayer();
    start();
    app.takara_cnt = 12;
    // The two runs end at 59.9 s and 60.1 s, just before and just after the first save. Until then
    // the 12 exists only in the record in memory.
    runSeconds(59.9);
    EXPECT_EQ(engine.store().getInteger("key_takara_cnt"), 0);
    runSeconds(0.2);
    EXPECT_EQ(engine.store().getInteger("key_takara_cnt"), 12);
    EXPECT_EQ(engine.store().getInteger("key_end_time"), engine.clock().now());
}

TEST_F(MainLoopTest, CasualtyTrophyTakesOnlyTheHighestThresholdReached) {
    prepareReturningPlayer();
    startScene();
    quietField();
    app.unit_higai[0] = 299;
    runFrames(4);
    EXPECT_EQ(app.jisseki_kbn[18], 0);

    // The losses are added up over the classes: 3,000 + 100 gives the 3,100 in the notice, while
    // its title names the 3,000 threshold. Entry 18 is passed over in the same check and stays
    // unearned.
    app.unit_higai[0] = 3'000;
    app.unit_higai[3] = 100;
    runFrames(4);
    EXPECT_EQ(app.jisseki_kbn[19], 1);
    EXPECT_EQ(app.jisseki_kbn[18], 0);
    auto texts = shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 被打倒的人数3,000人 "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 倒下的伙伴: 3,100 人 "), texts.end());

    // Earned once: a later check shows no new notice.
    app.unit_higai[0] = 20'000;
    // The first notice has to be taken down, or messBg would still be set and the null check could
    // not tell whether a second one came.
    ui->hideMessage();
    runFrames(4);
    EXPECT_EQ(ui->messBg, nullptr);
}

TEST_F(MainLoopTest, CountersRefreshEveryFourthFrame) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    // Brings frameCnt to a multiple of four, so that the next refresh is exactly four frames away.
    // From 6 it runs two frames to 8; from 8 it runs a whole round to 12. Without this the three
    // quiet frames below could include a refresh.
    runFrames(4 - scene.frameCnt % 4);
    app.all_seisan = 1'234.7f;
    scene.units.battleCnt = 17;
    runFrames(3);
    EXPECT_EQ(scene.seisanCntLabel->text(), " 获得的同伴: 0 人 ");
    runFrames(1);
    EXPECT_EQ(scene.seisanCntLabel->text(), " 获得的同伴: 1,234 人 ");
    EXPECT_EQ(scene.battleCntLabel->text(), " 战斗人数:17人 ");
}

TEST_F(MainLoopTest, DefeatWaitsWhileAPageIsOpen) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    scene.modalKbn = 30;
    app.maou_hp = 0;
    // Zero hit points alone do not set taosuFlag while modalKbn is 30. The defeat is not lost
    // either: the first frame after modalKbn returns to 0 picks it up.
    runFrames(3);
    EXPECT_EQ(scene.taosuFlag, 0);
    scene.modalKbn = 0;
    runFrames(1);
    EXPECT_EQ(scene.taosuFlag, 1);
}

struct ClockCase {
    const char* name;
    float seconds;
    const char* shown;
    // Googletest finds this by argument-dependent lookup and prints the case's name; without it a
    // failing case would be shown as raw bytes.
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};
class ElapsedTextTest : public ::testing::TestWithParam<ClockCase> {};

// A hundredths digit of 0 is shown as 1, so 12.30 reads 12.31 and 0 reads 0.01. Other digits stay,
// and what follows them is dropped: 12.345 reads 12.34. Times past a minute remain plain seconds,
// as 61.57 does.
TEST_P(ElapsedTextTest, HundredthsDigitIsNeverZero) {
    EXPECT_EQ(BattleScene::elapsedText(GetParam().seconds), GetParam().shown);
}

// The lambda turns each name into part of the test's name, where only letters, digits and
// underscores are allowed; hence s12_30 and not 12.30.
INSTANTIATE_TEST_SUITE_P(Clock, ElapsedTextTest,
                         ::testing::Values(ClockCase{"s12_30", 12.30f, " 经过时间:12.31秒 "},
                                           ClockCase{"s12_345", 12.345f, " 经过时间:12.34秒 "},
                                           ClockCase{"s0", 0.0f, " 经过时间:0.01秒 "},
                                           ClockCase{"s5", 5.0f, " 经过时间:5.01秒 "},
                                           ClockCase{"s61_57", 61.57f, " 经过时间:61.57秒 "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainLoopTest, TimeAttackClockRunsOnlyOnceStartedAndWhileTheDemonLordLives) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    BattleScene& scene = startScene();
    quietField();
    // The starting text is a plain 0, not what elapsedText gives for zero, which would be 0.01.
    EXPECT_EQ(scene.elapsedLabel->text(), " 经过时间:0秒 ");
    runFrames(30);
    EXPECT_EQ(scene.elapsedSec, 0);

    scene.taStarted = 1;
    runFrames(60);
    EXPECT_NEAR(scene.elapsedSec, 1.0f, 1e-4f);
    EXPECT_EQ(scene.elapsedLabel->text(), BattleScene::elapsedText(scene.elapsedSec));

    app.maou_hp = 0;
    const float stopped = scene.elapsedSec;
    runFrames(10);
    EXPECT_EQ(scene.elapsedSec, stopped);
}

TEST_F(MainLoopTest, DamageQueueShowsUpToThirtyNumbersPerFrame) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    const std::int64_t hp = app.maou_hp;

    // 40 hits on the demon lord, then a plain number (a unit's loss), then the end of the queue.
    for (int k = 0; k < 40; ++k) {
        // The negative kind makes this a hit on the demon lord: it lowers maou_hp and shows in 36
        // points at depth 1010. Kind 1002 below costs him nothing, shows in 24 points and serves
        // as the label's depth.
        scene.damages[k].amount = 100;
        scene.damages[k].pos = {300, 400};
        scene.damages[k].kind = -1;
    }
    scene.damages[40].amount = 7;
    scene.damages[40].pos = {200, 300};
    scene.damages[40].kind = 1002;
    // The write index is one past the last filled entry, 40.
    scene.damages.damageWrite = 41;

    runFrames(1);
    EXPECT_EQ(scene.damages.damageRead, 30);
    EXPECT_EQ(app.maou_hp, hp - 30 * 100);
    EXPECT_EQ(app.jisseki_kbn[0], 1);
    EXPECT_TRUE(scene.damages[0].label->isVisible());
    EXPECT_EQ(scene.damages[0].label->text(), "100");
    EXPECT_EQ(scene.damages[0].label->pointSize(), 36);
    EXPECT_EQ(scene.damages[0].label->zOrder(), 1010);
    EXPECT_EQ(scene.damages[0].kind, 0);

    // The second frame takes the remaining 11 entries: ten hits bring the loss to 4,000, and the 7
    // leaves the hit points alone.
    runFrames(1);
    EXPECT_EQ(scene.damages.damageRead, 41);
    EXPECT_EQ(app.maou_hp, hp - 40 * 100);
    EXPECT_EQ(scene.damages[40].label->text(), "7");
    EXPECT_EQ(scene.damages[40].label->pointSize(), 24);
    EXPECT_EQ(scene.damages[40].label->zOrder(), 1002);

    // Halfway the number has risen half of its 48 units and is fading; after a second it is hidden.
    runSeconds(0.5);
    EXPECT_NEAR(scene.damages[40].label->position().y, 324, 1.0);
    EXPECT_LT(scene.damages[40].label->opacity(), 255);
    EXPECT_GT(scene.damages[40].label->opacity(), 0);
    runSeconds(0.6);
    EXPECT_FALSE(scene.damages[40].label->isVisible());
}

TEST_F(MainLoopTest, DamageQueueWrapsAfterTheLastEntry) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    // Entry 299 is the last, so the read goes on to 0 and ends at 1 within one frame. The kinds
    // become the depths: 2001 + 299 = 2300 and 2001 + 0 = 2001.
    scene.damages.damageRead = 299;
    for (int k : {299, 0}) {
        scene.damages[k].amount = 5;
        scene.damages[k].kind = 2001 + k;  // a hit on the demon lord drawn above the field
    }
    runFrames(1);
    EXPECT_EQ(scene.damages.damageRead, 1);
    EXPECT_EQ(scene.damages[299].label->zOrder(), 2300);
    EXPECT_EQ(scene.damages[0].label->zOrder(), 2001);
}

// A label that shows a new number, mid-rise or long after, starts over from the new place at full
// opacity and hides on the 60th frame after it showed, as the first number did.
TEST_F(MainLoopTest, ALabelShowingItsNextNumberRisesAndHidesAsTheFirstDid) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    const engine::LabelPtr label = scene.damages[0].label;
    for (const double shownFor : {0.5, 3.0}) {
        // Rewinding both indices makes showDamage2 fill entry 0 again, and so reuse the label held
        // above; otherwise the next number would go to another entry.
        scene.damages.damageRead = scene.damages.damageWrite = 0;
        damage_numbers::showDamage2(scene.damages, 1234567, {200, 300}, 1002);
        runFrames(1);
        EXPECT_EQ(label->text(), "1234567");
        runSeconds(shownFor);
        scene.damages.damageRead = scene.damages.damageWrite = 0;
        damage_numbers::showDamage2(scene.damages, -42, {400, 500}, 1002);
        runFrames(1);
        EXPECT_EQ(label->text(), "-42");
        EXPECT_EQ(label->position().x, 400);
        EXPECT_EQ(label->position().y, 500);
        EXPECT_EQ(label->opacity(), 255);
        // With the frame that showed it, this makes 60; the number has risen its full 48 units,
        // from 500 to 548. A rise left over from the first number would have hidden the label
        // about 30 frames in when shownFor is 0.5.
        runFrames(59);
        EXPECT_TRUE(label->isVisible()) << shownFor;
        EXPECT_NEAR(label->position().y, 548, 1.0);
        runFrames(1);
        EXPECT_FALSE(label->isVisible()) << shownFor;
    }
}

TEST_F(MainLoopTest, UnitsAreDepthSortedByTheirHeight) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();
    // Recruits a unit and gives it a sprite at a chosen height, with a starting depth of 1.
    auto place = [&](int kind, float y) {
        const int slot = scene.units.recruit(kind).index;
        scene.units[slot].sprite = app.setSp("dot_white.png", {100, y}, 1, &scene);
        return slot;
    };
    const int standing = place(3, 400.5f);
    const int falling = place(3, 300);
    scene.units.fall(falling);  // left where it is
    runFrames(1);
    // The depth is 1,000 less the height, 599.5 with the half dropped, so lower units are drawn in
    // front. The falling unit is left out of the sorting and keeps its 1, where its height would
    // have given 700.
    EXPECT_EQ(scene.units[standing].sprite->zOrder(), 599);
    EXPECT_EQ(scene.units[falling].sprite->zOrder(), 1);
}

TEST_F(MainLoopTest, BattleStartTurnsTheIntroductionIntoARunningBattle) {
    BattleScene& scene = startScene();
    quietField();
    ASSERT_EQ(app.init_kbn, 0);
    app.seisan_lv[2] = 1;
    // A planted value, so that the count of 30 entries at -1 proves battleStart resets the table.
    app.show_enemy_kbn[4] = 7;
    scene.battleStart();
    EXPECT_EQ(app.init_kbn, 1);
    EXPECT_EQ(std::count(app.show_enemy_kbn.begin(), app.show_enemy_kbn.end(), -1), 30);
    EXPECT_EQ(app.last_ksk_time, engine.clock().now());
    EXPECT_EQ(engine.store().getInteger("key_init_kbn"), 1);
    // Reading the key back is not enough: the count of 0 shows that no write is still waiting.
    EXPECT_EQ(engine.store().pendingCount(), 0u);
    EXPECT_EQ(engine.audio().music().file, "bgm_1.mp3");
    EXPECT_TRUE(engine.audio().music().loop);
    EXPECT_TRUE(scene.maouHpBar->isVisible());
    for (const auto& node : scene.seisanNode) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), &scene);
    }
}

}  // namespace
