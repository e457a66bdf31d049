// Awakening mode as a player meets it: the charge icons, a charge spent by a tap, the minute of
// double speed with its badge, caption, tint and music, its effects on falls and production, its
// end, the defeat that cuts it short, and the charge refill at launch and at the minute tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_scene_fixture.hpp"
#include "maou/unit_damage.hpp"
#include "units/recruiting.hpp"

namespace {

constexpr int kMinuteFrames = 60 * 60;

class AwakeningTest : public BattleSceneFixture {
  protected:
    BattleScene& open(int charges, std::int64_t lastKskTime = kStartClock) {
        prepareReturningPlayer();
        engine.store().setInteger("key_ksk_cnt", charges);
        engine.store().setInteger("key_last_ksk_time", lastKskTime);
        engine.store().setInteger("key_maou_kbn", 1);
        engine.store().setDouble("key_maou_hp", 9'999'999);
        engine.store().flush();
        return startScene();
    }

    // Which of the five icons show.
    std::vector<bool> icons() const {
        std::vector<bool> out;
        for (const auto& icon : ui->kskIcon) out.push_back(icon && icon->isShown());
        return out;
    }
    static std::vector<bool> firstShown(int n) {
        std::vector<bool> out(5, false);
        for (int k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] = true;
        return out;
    }

    void tap(engine::Vec2 p) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        runFrames(1);
    }
    void tapIcon(int k) { tap(ui->kskIcon[static_cast<std::size_t>(k)]->position()); }

    // The coins one class-0 unit pays when it falls now.
    std::int64_t fall() {
        recruiting::addUnit(*ui, 1);
        const int u = ui->units.lastUnitNo;
        ui->units[u].sprite->stopAllActions();
        const std::int64_t before = app.goald + app.goald_add;
        unit_damage::unitDamage(*ui, u, ui->units[u].hp);
        return app.goald + app.goald_add - before;
    }
};

// Three charges: three icons in a row under the status bar; a tap on one spends it and starts a
// minute of double speed with its badge, red caption, blue tint and music, on exactly 3600 frames.
TEST_F(AwakeningTest, ASpentChargeDoublesTheSpeedForExactlyOneMinute) {
    open(3);
    quietField();
    const float y = ui->goaldBar1->position().y - 58;
    EXPECT_EQ(icons(), firstShown(3));
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(ui->kskIcon[k]->position(), (engine::Vec2{410.0f + 50.0f * k, y})) << k;
        EXPECT_EQ(ui->kskIcon[k]->textureRect(), (engine::Rect{360, 720, 24, 24}));
        EXPECT_FLOAT_EQ(ui->kskIcon[k]->scaleX(), 2);
    }
    EXPECT_TRUE(ui->timeAttackButton->isShown());

    tapIcon(0);
    EXPECT_EQ(app.ksk_cnt, 2);
    EXPECT_EQ(app.last_ksk_time, kStartClock);  // the clock runs on while charges are not full
    EXPECT_EQ(ui->speed, 2.0f);
    EXPECT_EQ(icons(), firstShown(0));
    EXPECT_FALSE(ui->timeAttackButton->isShown());
    ASSERT_NE(ui->kskRun, nullptr);
    EXPECT_EQ(ui->kskRun->file(), "ksk_now.png");
    EXPECT_EQ(ui->kskRun->position(), (engine::Vec2{511, y}));
    ASSERT_NE(ui->kskLabel, nullptr);
    EXPECT_EQ(ui->kskLabel->text(), " 觉醒模式 ");
    EXPECT_EQ(ui->kskLabel->color(), (engine::Color3{255, 0, 0}));
    EXPECT_EQ(ui->kskLabel->position(), (engine::Vec2{511, y}));
    ASSERT_NE(ui->kskOverlay, nullptr);
    EXPECT_EQ(ui->kskOverlay->color(), (engine::Color3{0, 0, 255}));
    EXPECT_EQ(ui->kskOverlay->opacity(), 64);
    EXPECT_EQ(ui->kskOverlay->zOrder(), 2);
    EXPECT_EQ(ui->kskOverlay->boundingBox().size, (engine::Size{640, 1136}));
    EXPECT_EQ(engine.audio().music().file, "bgm_ksk.mp3");
    EXPECT_TRUE(engine.audio().music().loop);

    runFrames(kMinuteFrames - 1);
    EXPECT_EQ(ui->speed, 2.0f);
    EXPECT_NE(ui->kskRun, nullptr);
    runFrames(1);
    EXPECT_EQ(ui->speed, 1.0f);
    EXPECT_EQ(ui->kskRun, nullptr);
    EXPECT_EQ(ui->kskLabel, nullptr);
    EXPECT_EQ(ui->kskOverlay, nullptr);
    EXPECT_EQ(countSprites("ksk_now.png"), 0);
    EXPECT_EQ(icons(), firstShown(2));
    EXPECT_TRUE(ui->timeAttackButton->isShown());
    EXPECT_EQ(engine.audio().music().file, "bgm_1.mp3");
    EXPECT_TRUE(engine.audio().music().loop);
}

// Spending the fifth charge starts the refill clock at the moment of the spend.
TEST_F(AwakeningTest, SpendingFromFiveStartsTheRefillClock) {
    open(5, kStartClock - 3'600);
    quietField();
    EXPECT_EQ(icons(), firstShown(5));
    runSeconds(130);  // two minute ticks with full charges
    EXPECT_EQ(app.ksk_cnt, 5);
    tapIcon(4);
    EXPECT_EQ(app.ksk_cnt, 4);
    EXPECT_EQ(app.last_ksk_time, engine.clock().now());
}

// A minute tick while the mode runs brings the icons back; tapping one then spends nothing and
// leaves the end where it was.
TEST_F(AwakeningTest, IconsShownByATickDuringTheModeDoNothing) {
    open(3);
    quietField();
    runFrames(1'800);
    tapIcon(0);  // frame 1801: the mode ends on frame 5401
    runFrames(3'599 - 1'801);
    EXPECT_EQ(icons(), firstShown(0));
    runFrames(1);  // frame 3600, the scene's first minute tick
    ASSERT_EQ(icons(), firstShown(2));
    tapIcon(1);
    EXPECT_EQ(app.ksk_cnt, 2);
    EXPECT_EQ(ui->speed, 2.0f);
    runFrames(5'400 - 3'601);
    EXPECT_EQ(ui->speed, 2.0f);
    runFrames(1);
    EXPECT_EQ(ui->speed, 1.0f);
}

// Every fall pays twice during the mode, and once again after it.
TEST_F(AwakeningTest, FallsPayTwiceDuringTheMode) {
    open(1);
    quietField();
    ui->koukaGoald = 1.0f;
    ui->kouka[0][BattleField::kKoukaKinds - 1] = 0;
    app.goald_cnt[0] = 40;
    EXPECT_EQ(fall(), 40);
    tapIcon(0);
    EXPECT_EQ(fall(), 80);
    runFrames(kMinuteFrames);
    EXPECT_EQ(fall(), 40);
}

// A production cycle armed during the mode takes half its time: (head start + period) / 2, where
// the head start is under a second; a cycle armed before or after takes the whole.
TEST_F(AwakeningTest, ProductionRunsTwiceAsFast) {
    open(1);
    ui->enemySecNode->stopAllActions();
    ui->maouSprite->stopAllActions();
    const double period = recruiting::getSeisan(*ui, 0);
    std::vector<int> recruits;  // frames on which class 0 recruited
    int frame = 0;
    auto runWatching = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            const int before = ui->units.battleCnt;
            runFrames(1);
            ++frame;
            if (ui->units.battleCnt > before) recruits.push_back(frame);
        }
    };
    runWatching(30 * 60);
    engine::InputEvent e;
    e.touch.location = ui->kskIcon[0]->position();
    e.kind = engine::InputEvent::Kind::touchBegan;
    engine.director().pushEvent(e);
    e.kind = engine::InputEvent::Kind::touchEnded;
    engine.director().pushEvent(e);
    runWatching(1);
    ASSERT_EQ(ui->speed, 2.0f);
    const int start = frame;
    const int end = start + kMinuteFrames;
    runWatching(kMinuteFrames + 30 * 60);

    int fast = 0, slow = 0;
    for (std::size_t i = 0; i + 1 < recruits.size(); ++i) {
        const int armed = recruits[i];
        if (armed == end) continue;  // the end and the next cycle share this frame
        const bool awakened = armed >= start && armed < end;
        const double gap = (recruits[i + 1] - armed) / 60.0 * (awakened ? 2.0 : 1.0);
        SCOPED_TRACE(testing::Message() << "cycle armed on frame " << armed);
        EXPECT_GE(gap, period - 0.05);
        EXPECT_LE(gap, period + 1.05);
        ++(awakened ? fast : slow);
    }
    EXPECT_GE(fast, 5);
    EXPECT_GE(slow, 2);
}

// A demon lord felled during the mode ends it before the defeat goes on: speed, badge, caption,
// tint and music are back to normal on the frame the defeat begins.
TEST_F(AwakeningTest, ADefeatEndsTheModeFirst) {
    open(2);
    quietField();
    tapIcon(0);
    ASSERT_EQ(ui->speed, 2.0f);
    app.maou_hp = 0;
    runFrames(1);
    ASSERT_EQ(ui->taosuFlag, 1);
    EXPECT_EQ(ui->speed, 1.0f);
    EXPECT_EQ(ui->kskRun, nullptr);
    EXPECT_EQ(ui->kskLabel, nullptr);
    EXPECT_EQ(ui->kskOverlay, nullptr);
    EXPECT_EQ(engine.audio().music().file, "bgm_1.mp3");
    EXPECT_EQ(icons(), firstShown(1));
    runFrames(kMinuteFrames);  // the badge's timer went with it
    EXPECT_EQ(app.ksk_cnt, 1);
    EXPECT_EQ(ui->speed, 1.0f);
}

// At launch the charges of whole periods are added and the unfinished period kept; the minute
// tick adds one charge once 30 minutes have passed and starts the next period at the tick.
TEST_F(AwakeningTest, LaunchKeepsTheUnfinishedPeriodAndTheMinuteTickDropsIt) {
    // 45 min 30 s old: one charge at launch, 15 min 30 s of the next period already run.
    open(1, kStartClock - 45 * 60 - 30);
    quietField();
    EXPECT_EQ(app.ksk_cnt, 2);
    EXPECT_EQ(app.last_ksk_time, kStartClock - 15 * 60 - 30);
    EXPECT_EQ(icons(), firstShown(2));

    // Ticks come each minute from frame 3600 on; the one at 15 min finds 30 min 30 s.
    runFrames(15 * kMinuteFrames - 1);
    EXPECT_EQ(app.ksk_cnt, 2);
    EXPECT_EQ(icons(), firstShown(2));
    runFrames(1);
    EXPECT_EQ(app.ksk_cnt, 3);
    EXPECT_EQ(icons(), firstShown(3));
    EXPECT_EQ(app.last_ksk_time, engine.clock().now());
    EXPECT_EQ(app.last_ksk_time, kStartClock + 15 * 60);
}

struct LaunchCase {
    const char* name;
    int charges;
    std::int64_t age;  // seconds since last_ksk_time at launch
    int expected;
    std::int64_t expectedAge;
    friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }
};

class AwakeningLaunchTest : public AwakeningTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AwakeningLaunchTest, IconsShowTheChargesAfterTheLaunchRefill) {
    const LaunchCase& c = GetParam();
    open(c.charges, kStartClock - c.age);
    EXPECT_EQ(app.ksk_cnt, c.expected);
    EXPECT_EQ(kStartClock - app.last_ksk_time, c.expectedAge);
    EXPECT_EQ(icons(), firstShown(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Refills, AwakeningLaunchTest,
                         ::testing::Values(LaunchCase{"none_yet", 0, 1'799, 0, 1'799},
                                           LaunchCase{"two_periods_fill_up", 3, 75 * 60, 5, 0},
                                           LaunchCase{"one_period_kept_rest", 3, 45 * 60, 4, 15 * 60},
                                           LaunchCase{"already_full", 5, 10, 5, 0}));

// The race offers no charge: even with five no icon shows.
// Charges refilled for a time in the background show on the next frame, not a minute later.
TEST_F(AwakeningTest, ChargesRefilledInTheBackgroundShowAtOnce) {
    open(0);
    runFrames(2);
    EXPECT_EQ(icons(), firstShown(0));
    app.applicationDidEnterBackground();
    engine.clock().advance(2 * 1800 + 5);
    app.applicationWillEnterForeground();
    EXPECT_EQ(app.ksk_cnt, 2);
    runFrames(1);
    EXPECT_EQ(icons(), firstShown(2));
}

TEST_F(AwakeningTest, TimeAttackShowsNoIcons) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    app.ksk_cnt = 5;
    startScene();
    ASSERT_EQ(app.ksk_cnt, 5);
    EXPECT_EQ(icons(), firstShown(0));
}

}  // namespace
