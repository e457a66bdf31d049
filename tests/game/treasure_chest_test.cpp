// The treasure chest as a player meets it: its 80-second cycle frame by frame, the touch that opens
// it, every prize against the game's own seeded rolls, the triple fall reward's minute, and the
// times no chest is offered.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "data/takara_table.hpp"
#include "game/battle_scene_fixture.hpp"
#include "maou/unit_damage.hpp"
#include "monsters/treasure_chest.hpp"
#include "units/recruiting.hpp"

namespace {

constexpr int kShownFrames = 20 * 60;
constexpr int kCycleFrames = 80 * 60;

class TreasureChestTest : public BattleSceneFixture {
  protected:
    BattleScene& open() {
        prepareReturningPlayer();
        BattleScene& scene = startScene();
        quietField();
        return scene;
    }

    engine::SpritePtr chest() const { return ui->takaraSprite; }

    // The spot the next showTakara picks, from a copy of the game's generator.
    engine::Vec2 nextSpot() {
        engine::Random copy = engine.random();
        const float x = 48.0f + 580.0f * static_cast<float>(copy.uniform());
        const float y = 240.0f + 500.0f * static_cast<float>(copy.uniform());
        return {x, y};
    }
    // The roll the next draw gives.
    int nextRoll() {
        engine::Random copy = engine.random();
        return static_cast<int>(100.0f * static_cast<float>(copy.uniform()));
    }
    // Moves the game's generator on until its next draw rolls k.
    void rollNext(int k) {
        for (int n = 0; n < 100'000 && nextRoll() != k; ++n) engine.random().next31();
        ASSERT_EQ(nextRoll(), k);
    }

    // A touch through the director, taken in the next frame.
    void tap(engine::Vec2 p) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        runFrames(1);
    }

    std::array<std::string, 3> message() const {
        std::array<std::string, 3> out;
        for (int i = 0; i < 3; ++i) out[i] = ui->messLabel[i] ? ui->messLabel[i]->text() : "<none>";
        return out;
    }
    std::int64_t coinsHeld() const { return app.goald + app.goald_add; }
};

// Shown for 20 s, hidden for 60 s, then at a new spot drawn from the generator; each edge on its frame.
TEST_F(TreasureChestTest, CycleShowsTwentyOfEveryEightySecondsOnItsExactFrames) {
    open();
    const engine::Vec2 first = nextSpot();
    ui->showTakara();
    EXPECT_EQ(chest()->position(), first);
    EXPECT_TRUE(chest()->isShown());
    EXPECT_EQ(chest()->zOrder(), 1980);
    EXPECT_FLOAT_EQ(chest()->scaleX(), 4);

    runFrames(kShownFrames - 1);
    EXPECT_TRUE(chest()->isShown());
    runFrames(1);
    EXPECT_FALSE(chest()->isShown());

    runFrames(kCycleFrames - kShownFrames - 1);
    EXPECT_FALSE(chest()->isShown());
    const engine::Vec2 second = nextSpot();
    runFrames(1);
    EXPECT_TRUE(chest()->isShown());
    EXPECT_EQ(chest()->position(), second);
    EXPECT_NE(second, first);
}

// Opening hides the chest early; the next one still comes 80 s after this one showed.
TEST_F(TreasureChestTest, OpeningHidesTheChestAndKeepsTheRhythm) {
    open();
    ui->showTakara();
    runFrames(60);
    const engine::Vec2 at = chest()->position();
    engine.audio().takePlayedEffects();
    rollNext(0);
    tap(at);  // frame 61
    EXPECT_FALSE(chest()->isShown());
    EXPECT_EQ(app.takara_cnt, 1);
    const auto sounds = engine.audio().takePlayedEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "se_tap.mp3"), sounds.end());
    // The strike effect sits on the chest itself, without the monsters' random offset.
    const engine::SpritePtr& strike = ui->tapEffects[BattleField::kTapEffects - 1];
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->file(), "tap_attack.png");
    EXPECT_EQ(strike->position(), at);

    runFrames(kCycleFrames - 61 - 1);
    EXPECT_FALSE(chest()->isShown());
    runFrames(1);
    EXPECT_TRUE(chest()->isShown());
}

// The touch box reaches three times the 16 x 16 content size from the centre, edges included.
TEST_F(TreasureChestTest, TouchOpensWithinFortyEightUnitsOfTheCentre) {
    open();
    struct Case {
        float dx, dy;
        bool opens;
    };
    const Case cases[] = {{45, 0, true}, {48, 0, true},  {50, 0, false}, {-48, 0, true},  {-49, 0, false},
                          {0, 48, true}, {0, -48, true}, {0, 49, false}, {48, -48, true}, {30, -60, false}};
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        ui->showTakara();
        const engine::Vec2 at = chest()->position();
        rollNext(0);
        tap({at.x + c.dx, at.y + c.dy});
        if (c.opens) ++opened;
        EXPECT_EQ(app.takara_cnt, opened);
        EXPECT_EQ(chest()->isShown(), !c.opens);
    }
}

// Every row of the table at both ends of its rolls, against the game's generator: the prize, the
// message, and a count of the chest even when it is empty.
TEST_F(TreasureChestTest, EachRollPaysItsPrizeAndShowsItsMessage) {
    open();
    app.goald_cnt[0] = 40;
    ui->koukaGoald = 1.5f;
    ui->kouka[0][BattleField::kKoukaKinds - 1] = 2.0f;
    struct Case {
        int roll;
        std::int64_t goald;
        int tickets, specialTickets;
        std::int64_t coins;
        std::array<std::string, 3> lines;
    };
    const std::array<std::string, 3> empty{" 宝箱是空的 ", "", ""};
    const std::array<std::string, 3> awake{" 进入觉醒模式！！ ", "", ""};
    const std::array<std::string, 3> triple{" 1分钟 同伴倒下时的 ", " 获得硬币为平常的3倍 ", ""};
    auto coinLines = [](const char* amount) {
        std::string middle = "  ";
        middle += amount;
        middle += "  枚 ";
        return std::array<std::string, 3>{" 硬币 ", middle, " 入手 "};
    };
    // 40 coins a fall, x 1.5, x 2: 120 coins per fallen adventurer.
    const Case cases[] = {
        {0, 500, 0, 0, 0, empty},
        {7, 500, 0, 0, 0, empty},
        {8, 123'456'789, 0, 0, 12'345'678, coinLines("12,345,678")},
        {10, 9, 0, 0, 0, coinLines("0")},
        {11, 500, 5, 0, 0, {" 道具兑换券5枚入手 ", "", ""}},
        {20, 500, 5, 0, 0, {" 道具兑换券5枚入手 ", "", ""}},
        {21, 500, 10, 0, 0, {" 道具兑换券10枚入手 ", "", ""}},
        {30, 500, 10, 0, 0, {" 道具兑换券10枚入手 ", "", ""}},
        {31, 500, 0, 1, 0, {" 特别兑换券1枚入手 ", "", ""}},
        {40, 500, 0, 1, 0, {" 特别兑换券1枚入手 ", "", ""}},
        {41, 500, 0, 2, 0, {" 特别兑换券2枚入手 ", "", ""}},
        {43, 500, 0, 2, 0, {" 特别兑换券2枚入手 ", "", ""}},
        {44, 500, 0, 0, 3'600, coinLines("3,600")},
        {70, 500, 0, 0, 3'600, coinLines("3,600")},
        {71, 500, 0, 0, 12'000, coinLines("12,000")},
        {80, 500, 0, 0, 12'000, coinLines("12,000")},
        {81, 500, 0, 0, 36'000, coinLines("36,000")},
        {90, 500, 0, 0, 36'000, coinLines("36,000")},
        {91, 500, 0, 0, 120, coinLines("120")},
        {95, 500, 0, 0, 120, coinLines("120")},
        {96, 500, 0, 0, 0, awake},
        {97, 500, 0, 0, 0, awake},
        {98, 500, 0, 0, 0, triple},
        {99, 500, 0, 0, 0, triple},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        if (ui->kskRun) ui->endKsk();
        ui->takaraBonusKbn = 0;
        app.goald = c.goald;
        app.goald_add = 0;
        const int tickets = app.ticket_cnt;
        const int specialTickets = app.ticket2_cnt;
        ui->showTakara();
        rollNext(c.roll);
        tap(chest()->position());
        EXPECT_EQ(app.takara_cnt, ++count);
        EXPECT_EQ(app.ticket_cnt - tickets, c.tickets);
        EXPECT_EQ(app.ticket2_cnt - specialTickets, c.specialTickets);
        EXPECT_EQ(coinsHeld() - c.goald, c.coins);
        EXPECT_EQ(message(), c.lines);
        const bool awakening = c.lines == awake;
        EXPECT_EQ(ui->speed, awakening ? 2.0f : 1.0f);
        EXPECT_EQ(ui->kskRun != nullptr, awakening);
        EXPECT_EQ(ui->takaraBonusKbn, c.lines == triple ? 3 : 0);
    }
}

// The coins of a prize worth m fallen adventurers, with each multiplier only above 0.1.
TEST(TakaraCoinsTest, MultipliesTheAdventurersFallReward) {
    struct Case {
        std::int64_t goaldCnt0, multiple;
        float koukaGoald, koukaClass0;
        std::int64_t coins;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {40, 30, 1.5f, 2.0f, 3'600},
        {40, 30, 0.1f, 0.1f, 1'200},           // exactly 0.1 is not applied
        {40, 30, 0.125f, 0, 150},              // just above it is
        {7, 300, 1.0f, 0.5f, 1'050},           // each product is truncated
        {3, 1, 1.5f, 1.5f, 6},                 // trunc(trunc(4.5) x 1.5)
        {kMax / 2, 300, 0, 0, kMax},           // saturates
        {16'777'217, 1, 1.0f, 0, 16'777'216},  // the product is taken in single precision
    };
    for (const Case& c : cases)
        EXPECT_EQ(treasure_chest::takaraCoins(c.goaldCnt0, c.multiple, c.koukaGoald, c.koukaClass0), c.coins)
            << c.goaldCnt0 << " x " << c.multiple << " x " << c.koukaGoald << " x " << c.koukaClass0;
}

// The table gives every roll of 0..99 one prize, in the shares the chest is known for; the roll
// 100 (r rounded up to 1.0) is the triple reward.
TEST(TakaraTableTest, RollsCoverAHundredInTheirShares) {
    struct Share {
        TakaraKind kind;
        std::int64_t amount;
        int rolls;
    };
    const Share shares[] = {
        {TakaraKind::nothing, 0, 8},         {TakaraKind::tenthOfCoins, 0, 3},
        {TakaraKind::tickets, 5, 10},        {TakaraKind::tickets, 10, 10},
        {TakaraKind::specialTickets, 1, 10}, {TakaraKind::specialTickets, 2, 3},
        {TakaraKind::fallRewards, 30, 27},   {TakaraKind::fallRewards, 100, 10},
        {TakaraKind::fallRewards, 300, 10},  {TakaraKind::fallRewards, 1, 5},
        {TakaraKind::awakening, 0, 2},       {TakaraKind::tripleBonus, 0, 2},
    };
    int total = 0;
    for (const Share& s : shares) {
        int n = 0;
        for (int k = 0; k < 100; ++k)
            if (takaraPrize(k).kind == s.kind && takaraPrize(k).amount == s.amount) ++n;
        EXPECT_EQ(n, s.rolls) << static_cast<int>(s.kind) << " " << s.amount;
        total += n;
    }
    EXPECT_EQ(total, 100);
    EXPECT_EQ(takaraPrize(100).kind, TakaraKind::tripleBonus);
}

// The triple reward lasts exactly one minute from the opening frame, and falls pay triple in it.
TEST_F(TreasureChestTest, TripleFallRewardLastsExactlyOneMinute) {
    open();
    ui->koukaGoald = 1.0f;
    ui->kouka[0][BattleField::kKoukaKinds - 1] = 0;
    app.goald_cnt[0] = 40;
    auto fall = [this] {
        recruiting::addUnit(*ui, 1);
        const int u = ui->units.lastUnitNo;
        ui->units[u].sprite->stopAllActions();
        const std::int64_t before = coinsHeld();
        unit_damage::unitDamage(*ui, u, ui->units[u].hp);
        return coinsHeld() - before;
    };
    ui->showTakara();
    rollNext(98);
    tap(chest()->position());
    EXPECT_EQ(ui->takaraBonusKbn, 3);
    EXPECT_EQ(fall(), 120);
    runFrames(3'599);
    EXPECT_EQ(ui->takaraBonusKbn, 3);
    runFrames(1);
    EXPECT_EQ(ui->takaraBonusKbn, 1);
    EXPECT_EQ(fall(), 40);
}

// Opened on the last frame it shows, the bonus ends on the very frame the next cycle begins.
TEST_F(TreasureChestTest, BonusFromTheLastShownFrameStillEndsOnTime) {
    open();
    ui->showTakara();
    runFrames(kShownFrames - 1);
    rollNext(99);
    tap(chest()->position());  // frame 1200, the chest hides in this frame's action step
    EXPECT_EQ(ui->takaraBonusKbn, 3);
    runFrames(kCycleFrames - kShownFrames - 1);
    EXPECT_EQ(ui->takaraBonusKbn, 3);
    runFrames(1);
    EXPECT_EQ(ui->takaraBonusKbn, 1);
    EXPECT_TRUE(chest()->isShown());
}

// While awakening mode or the first-run introduction runs, a showing chest cannot be opened and
// the next cycle leaves it hidden; once the condition is gone the chest comes back.
TEST_F(TreasureChestTest, NoChestDuringAwakeningOrTheIntroduction) {
    open();
    struct Case {
        const char* what;
        void (*begin)(BattleScene&, GameApp&);
        void (*end)(BattleScene&, GameApp&);
    };
    const Case cases[] = {
        {"awakening", [](BattleScene& s, GameApp&) { s.speed = 2.0f; },
         [](BattleScene& s, GameApp&) { s.speed = 1.0f; }},
        {"introduction", [](BattleScene&, GameApp& a) { a.first_mess_kbn = 1; },
         [](BattleScene&, GameApp& a) { a.first_mess_kbn = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->showTakara();
        const int opened = app.takara_cnt;
        c.begin(*ui, app);
        ui->getTakara(chest()->position());
        EXPECT_EQ(app.takara_cnt, opened);
        EXPECT_TRUE(chest()->isShown());
        runFrames(kCycleFrames);
        EXPECT_FALSE(chest()->isShown());
        c.end(*ui, app);
        runFrames(kCycleFrames);
        EXPECT_TRUE(chest()->isShown());
    }
}

// The demon lord's fall freezes the chest: no opening, and no further cycle in this scene.
TEST_F(TreasureChestTest, NoChestOnceTheDemonLordFalls) {
    open();
    ui->showTakara();
    app.maou_hp = 0;
    runFrames(1);
    ASSERT_EQ(ui->taosuFlag, 1);
    const engine::Vec2 at = chest()->position();
    ui->getTakara(at);
    tap(at);
    EXPECT_EQ(app.takara_cnt, 0);
    EXPECT_EQ(chest()->numberOfRunningActions(), 0u);
    runFrames(2 * kCycleFrames);
    EXPECT_EQ(chest()->position(), at);
    EXPECT_EQ(app.takara_cnt, 0);
}

// A menu page takes the touch: the chest behind it stays closed.
TEST_F(TreasureChestTest, NoChestOpensBehindAMenuPage) {
    open();
    tap(ui->menuButton[0]->position());
    ASSERT_NE(ui->modalKbn, 0);
    ui->showTakara();
    tap(chest()->position());
    EXPECT_EQ(app.takara_cnt, 0);
    EXPECT_TRUE(chest()->isShown());
}

// The race has no chest: no cycle is ever started and none shows for longer than the latest
// first chest of the main game (420 s).
TEST_F(TreasureChestTest, TimeAttackHasNoChest) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    startScene();
    ui->taStarted = 1;
    EXPECT_EQ(chest()->numberOfRunningActions(), 0u);
    for (int s = 0; s < 425; ++s) {
        runFrames(60);
        ASSERT_FALSE(chest()->isShown()) << s;
    }
    EXPECT_EQ(app.takara_cnt, 0);
}

}  // namespace
