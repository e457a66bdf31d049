// The status pages as a player meets them: the menu bar's status button, the page buttons and the
// main loop's refresh, checked on the rows' texts against the record and the field they show.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/battle_scene_fixture.hpp"
#include "menus/screen_states.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace status_screens_test {

// Drives the counters to their 32-bit limit. Twelve of them add up to 25,769,803,764, which only a
// 64-bit sum can hold.
constexpr std::int32_t kMost32 = std::numeric_limits<std::int32_t>::max();

// Points handed to the touch events as they are. The tests press places, not button objects, so a
// button that moves on screen needs its point changed here.
constexpr engine::Vec2 kStatusButton{373, 130};
constexpr engine::Vec2 kClose{320, 130};
constexpr engine::Vec2 kPrev{52, 130};
constexpr engine::Vec2 kNext{587, 130};

// Every row's name, in row order: five pages of five.
const std::vector<std::string> kNames = {
    " 魔王 体力 ",
    " 硬币基础増加倍率 ",
    " 点击1次出现伙伴的人数 ",
    " 退出时硬币的增加时间 ",
    " 退出时硬币的増加率 ",
    " 怪物的最大出现数 ",
    " 总的出现人数 ",
    " 最大战斗人数 ",
    " 总共 被害 ",
    " 冒险者 被害 ",
    " 战士 被害 ",
    " 魔法使 被害 ",
    " 弓手被害 ",
    " 剑士 被害 ",
    " 刺客 被害 ",
    " 神官 被害 ",
    " 侍 被害 ",
    " 咒术士 被害 ",
    " 魔导士 被害 ",
    " 勇者 被害 ",
    " 公主 被害 ",
    " 道具收集率 ",
    " 怪物收集率 ",
    " 怪物讨伐数 ",
    " 宝箱取得数 ",
};

// Drives the real scene by touches and reads back the nodes that it left. A test calls begin
// first, since it starts the scene, then open, then turnTo for the page wanted, and compares
// line() and the visibility helpers with what it wrote to app or to the scene. Nothing is drawn
// from the pages' own code, so expected texts are spelled out in full.
class StatusScreensTest : public BattleSceneFixture {
  protected:
    // A returning player with class 0 unlocked and no skills, the field's own timers stopped.
    BattleScene& begin(bool race = false) {
        // The race flag goes in after the player is prepared and before the scene starts, so that
        // the scene already finds it set when it is built.
        prepareReturningPlayer();
        if (race) app.time_attack_kbn = 1;
        BattleScene& s = startScene();
        quietField();
        // The race's briefing is the race's own; here it is over.
        if (race) s.taStarted = 1;
        s.hideMessage();
        // Taking the effects also empties the list, so a later check of the exact sounds sees only
        // those of the test's own taps.
        engine.audio().takePlayedEffects();
        return s;
    }

    void touch(engine::InputEvent::Kind kind, engine::Vec2 p) {
        engine::InputEvent e;
        e.kind = kind;
        e.touch.location = p;
        // Only queues the event; it takes effect when a frame runs.
        engine.director().pushEvent(e);
    }
    void tap(engine::Vec2 p) {
        // Press and release are both queued before the one frame, so a single frame handles the
        // whole tap.
        touch(engine::InputEvent::Kind::touchBegan, p);
        touch(engine::InputEvent::Kind::touchEnded, p);
        runFrames(1);
    }
    void open() {
        tap(kStatusButton);
        // A failed ASSERT leaves this helper only, not the calling test, and needs a function that
        // returns void.
        ASSERT_EQ(ui->modalKbn, screen_state::status);
    }
    // Pages with the page buttons to `page` (0..4).
    void turnTo(int page) {
        while (ui->pageNo < page) tap(kNext);
        while (ui->pageNo > page) tap(kPrev);
        // From page 1, turnTo(4) taps next three times; for the page already open it taps nothing.
        ASSERT_EQ(ui->pageNo, page);
    }

    std::string line(int k, int j) const {
        return ui->rowLabel[k][j] ? ui->rowLabel[k][j]->text() : "<none>";
    }
    // A row counts as shown only when both plates and both labels are.
    bool rowShown(int k) const {
        return ui->rowBg[k] && ui->rowBg[k]->isShown() && ui->rowBg2[k]->isShown() &&
               ui->rowLabel[k][0]->isShown() && ui->rowLabel[k][1]->isShown();
    }
    // Not the opposite of rowShown: the row must exist with all four parts hidden. A row that is
    // half hidden, or was never built, fails both.
    bool rowHidden(int k) const {
        return ui->rowBg[k] && !ui->rowBg[k]->isShown() && !ui->rowBg2[k]->isShown() &&
               !ui->rowLabel[k][0]->isShown() && !ui->rowLabel[k][1]->isShown();
    }
    // Null counts as not shown, so a negative check accepts a removed node as well as a hidden
    // one.
    static bool shown(const engine::NodePtr& n) { return n && n->isShown(); }
    // Labels and row plates of the scene (a tap's ripple is a sprite of its own pool).
    int pageNodes() {
        // The count is compared before and after page turns and refreshes. It would grow if rows
        // were built anew over the old ones.
        int n = countSprites("def_bg1.png") + countSprites("def_bg2.png");
        for (const auto& node : sceneNodes())
            if (std::dynamic_pointer_cast<engine::Label>(node)) ++n;
        return n;
    }
};

TEST_F(StatusScreensTest, OpensOnTheFirstPageWithAPlayerWithoutSkills) {
    begin();
    open();
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    ASSERT_NE(ui->menuTitle, nullptr);
    EXPECT_EQ(ui->menuTitle->text(), " 状态 ");
    ASSERT_NE(ui->menuPageLabel, nullptr);
    EXPECT_EQ(ui->menuPageLabel->text(), "1 / 5");
    EXPECT_TRUE(ui->menuPageLabel->isShown());
    EXPECT_TRUE(shown(ui->dimOverlay));
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    EXPECT_EQ(countSprites("def_bg2.png"), 5);
    EXPECT_TRUE(shown(ui->closeButton) && shown(ui->closeLabel));
    EXPECT_FALSE(shown(ui->prevButton) || shown(ui->prevLabel));
    EXPECT_TRUE(shown(ui->nextButton) && shown(ui->nextLabel));
    EXPECT_TRUE(shown(ui->promoButton));

    // What the five rows read without any skill: the bases to which the skill cases further down
    // add.
    const std::vector<std::string> values = {" 1,000,000  /  1,000,000 ", " 1 倍 ", " 0.5 人 ", " 60 分 ",
                                             " 25 % "};
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(rowShown(k)) << k;
        EXPECT_EQ(line(k, 0), kNames[k]) << k;
        EXPECT_EQ(line(k, 1), values[k]) << k;
        // Rows step down by 114, with the name 16 above the plate's centre and the value 16 below
        // it. The fifth row has its plate at 254, its name at 270 and its value at 238.
        EXPECT_FLOAT_EQ(ui->rowBg[k]->position().y, 710 - 114.0f * k);
        EXPECT_FLOAT_EQ(ui->rowLabel[k][0]->position().y, 726 - 114.0f * k);
        EXPECT_FLOAT_EQ(ui->rowLabel[k][1]->position().y, 694 - 114.0f * k);
    }
    turnTo(1);
    EXPECT_EQ(line(0, 1), " 10 体 ");  // no monster-cap skill
}

// Forward to the last page and back: the indicator, the rows of each page, the page buttons that
// hide at the ends, and the rows rewritten in place.
TEST_F(StatusScreensTest, ThePageButtonsWalkTheFivePagesInPlace) {
    begin();
    open();
    // Held to compare by pointer on each page: the label must stay the same object while its text
    // changes.
    const auto firstName = ui->rowLabel[0][0];
    const int nodes = pageNodes();
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        turnTo(page);
        EXPECT_EQ(ui->menuPageLabel->text(), std::to_string(page + 1) + " / 5");
        // Page 3, row 2 is name 17 of the flat list.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(line(k, 0), kNames[5 * page + k]) << k;
        EXPECT_EQ(shown(ui->prevButton), page > 0);
        EXPECT_EQ(shown(ui->prevLabel), page > 0);
        EXPECT_EQ(shown(ui->nextButton), page < 4);
        EXPECT_EQ(shown(ui->nextLabel), page < 4);
        EXPECT_EQ(ui->rowLabel[0][0], firstName);
        EXPECT_EQ(pageNodes(), nodes);
    }
    // Drops the sounds of the page turns, so that the empty list below speaks of the next tap
    // alone.
    engine.audio().takePlayedEffects();
    tap(kNext);  // hidden on the last page
    EXPECT_EQ(ui->pageNo, 4);
    // A hidden button must not even click, besides leaving the page as it is.
    EXPECT_TRUE(engine.audio().takePlayedEffects().empty());
    turnTo(0);
    EXPECT_EQ(line(0, 0), kNames[0]);
    EXPECT_FALSE(shown(ui->prevButton));
    tap(kPrev);  // hidden on the first page
    EXPECT_EQ(ui->pageNo, 0);
}

// Each row's value against the record or multiplier it shows, with the number formats at their limits.
struct ValueCase {
    // Only names the case in a failure's trace.
    const char* what;
    int row;
    // Gets both objects because some rows read the saved record and others the scene's
    // multipliers.
    std::function<void(GameApp&, BattleScene&)> set;
    const char* value;
};

// All cases run in one scene, one after another, and nothing is put back between them. Each case
// therefore sets everything that its own row depends on.
TEST_F(StatusScreensTest, EachRowShowsItsValueInItsFormat) {
    // Clears the whole array before marking the first n, so no earlier case adds to the count.
    // Marks 1 and 2 must both count as owned: 107 of 108 marked 2 is 99.07, shown as 99.
    auto items = [](int n, std::int32_t mark) {
        return [n, mark](GameApp& a, BattleScene&) {
            a.item_kbn.fill(0);
            for (int i = 0; i < n; ++i) a.item_kbn[i] = mark;
        };
    };
    // Marks alternate between 1 and 2, and both count as collected. 98 of 99 is 98.99 percent,
    // which must be cut to 98 and not rounded up to 99.
    auto monsters = [](int n) {
        return [n](GameApp& a, BattleScene&) {
            a.zukan_enemy_kbn.fill(0);
            for (int i = 0; i < n; ++i) a.zukan_enemy_kbn[i] = 1 + i % 2;
        };
    };
    // A multiplier of 0.05 counts as not bought and shows the base, while 0.1 already counts.
    // Coins show the multiplier itself, in six significant digits; the tap adds to 0.5, the return
    // rate to 25 and the monster cap to 10. The return time is in seconds on top of 60 minutes,
    // with part minutes dropped: 1800 gives 90, and 119.5 gives 61.
    const std::vector<ValueCase> cases = {
        {"hp_empty_of_the_last_lord", 0,
         [](GameApp& a, BattleScene&) {
             a.maou_hp = 0;
             a.maou_hp_max = 77'777'777'777'777;
         },
         " 0  /  77,777,777,777,777 "},
        {"hp_below_a_thousand", 0,
         [](GameApp& a, BattleScene&) {
             // 999 and 1000 stand on both sides of the point where the first comma appears.
             a.maou_hp = 999;
             a.maou_hp_max = 1000;
         },
         " 999  /  1,000 "},
        {"coins_never_bought", 1, [](GameApp&, BattleScene& s) { s.koukaGoald = 0.05f; }, " 1 倍 "},
        {"coins_at_the_threshold", 1, [](GameApp&, BattleScene& s) { s.koukaGoald = 0.1f; }, " 0.1 倍 "},
        {"coins_fraction", 1, [](GameApp&, BattleScene& s) { s.koukaGoald = 7.5f; }, " 7.5 倍 "},
        {"coins_past_six_digits", 1, [](GameApp&, BattleScene& s) { s.koukaGoald = 1234567; },
         " 1.23457e+06 倍 "},
        {"tap_skill", 2, [](GameApp&, BattleScene& s) { s.koukaTap = 0.3f; }, " 0.8 人 "},
        {"tap_two_and_a_half", 2, [](GameApp&, BattleScene& s) { s.koukaTap = 2; }, " 2.5 人 "},
        {"return_time_never_bought", 3, [](GameApp&, BattleScene& s) { s.koukaOffline = 0.05f; }, " 60 分 "},
        {"return_time_half_hour", 3, [](GameApp&, BattleScene& s) { s.koukaOffline = 1800; }, " 90 分 "},
        {"return_time_whole_minutes", 3, [](GameApp&, BattleScene& s) { s.koukaOffline = 119.5f; },
         " 61 分 "},
        {"return_rate_never_bought", 4, [](GameApp&, BattleScene& s) { s.koukaTakara = 0.05f; }, " 25 % "},
        {"return_rate_at_the_threshold", 4, [](GameApp&, BattleScene& s) { s.koukaTakara = 0.1f; },
         " 25.1 % "},
        {"return_rate_fraction", 4, [](GameApp&, BattleScene& s) { s.koukaTakara = 12.5f; }, " 37.5 % "},
        {"monster_cap_truncated", 5, [](GameApp&, BattleScene& s) { s.koukaEnemyMax = 4.9f; }, " 14 体 "},
        {"recruits_truncated", 6, [](GameApp& a, BattleScene&) { a.all_seisan = 1'234'567.9f; },
         " 1,234,567  人 "},
        {"recruits_none", 6, [](GameApp& a, BattleScene&) { a.all_seisan = 0.5f; }, " 0  人 "},
        {"most_in_battle", 7, [](GameApp& a, BattleScene&) { a.max_battle_cnt = 1000; }, " 1,000  人 "},
        {"fallen_past_32_bits", 8, [](GameApp& a, BattleScene&) { a.unit_higai.fill(kMost32); },
         " 25,769,803,764  人 "},
        {"items_half", 21, items(54, 1), " 50 % "},
        {"items_one_short_rounds_down", 21, items(107, 2), " 99 % "},
        {"items_all", 21, items(108, 1), " 100 % "},
        {"monsters_none", 22, monsters(0), " 0 % "},
        {"monsters_one_short", 22, monsters(98), " 98 % "},
        {"monsters_all", 22, monsters(99), " 100 % "},
        {"defeated_below_a_thousand", 23, [](GameApp& a, BattleScene&) { a.enemy_del_cnt = 999; },
         " 999  体 "},
        {"defeated_most", 23, [](GameApp& a, BattleScene&) { a.enemy_del_cnt = kMost32; },
         " 2,147,483,647  体 "},
        {"chests", 24, [](GameApp& a, BattleScene&) { a.takara_cnt = 1'000'000; }, " 1,000,000  个 "},
    };

    begin();
    open();
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The page is turned before the value is set, so the new text can only come from the
        // refresh of an open page, not from the turn.
        turnTo(c.row / 5);
        c.set(app, *ui);
        // The refresh falls on frame counts divisible by four, so any four frames in a row contain
        // one.
        runFrames(4);  // the main loop's refresh
        EXPECT_EQ(line(c.row % 5, 0), kNames[c.row]);
        EXPECT_EQ(line(c.row % 5, 1), c.value);
    }
}

TEST_F(StatusScreensTest, EachClassRowShowsThatClassesFallen) {
    begin();
    // Each class gets a number that shows its index twice, such as 3,002 for class 2, so swapped
    // rows cannot pass.
    for (int c = 0; c < 12; ++c) app.unit_higai[c] = 1000 * (c + 1) + c;
    open();
    const std::vector<std::string> values = {
        " 1,000  人 ", " 2,001  人 ", " 3,002  人 ", " 4,003  人 ",  " 5,004  人 ",  " 6,005  人 ",
        " 7,006  人 ", " 8,007  人 ", " 9,008  人 ", " 10,009  人 ", " 11,010  人 ", " 12,011  人 ",
    };
    for (int c = 0; c < 12; ++c) {
        const int r = 9 + c;
        turnTo(r / 5);
        EXPECT_EQ(line(r % 5, 1), values[c]) << c;
    }
    turnTo(1);
    // 1000 times 78 (1 to 12 added up) plus 66 (0 to 11 added up).
    EXPECT_EQ(line(3, 1), " 78,066  人 ");  // row 8: all twelve
}

// The numbers stay live: the rows follow the record on the main loop's fourth frames, not between.
TEST_F(StatusScreensTest, TheOpenPageFollowsTheRecordEveryFourthFrame) {
    begin();
    open();
    const auto value = ui->rowLabel[0][1];
    const int nodes = pageNodes();
    // Only the record changes; no tap or direct call asks for a redraw.
    app.maou_hp = 123'456;
    int frames = 0;
    // Stops at the first frame that changes the text. The limit of 8 ends the loop if no refresh
    // comes.
    while (line(0, 1) == " 1,000,000  /  1,000,000 " && frames < 8) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(line(0, 1), " 123,456  /  1,000,000 ");
    EXPECT_LE(frames, 4);
    // The loop stopped on the very frame of the change, so this ties the refresh to the fourth
    // frames, not merely to some frame within four.
    EXPECT_EQ(ui->frameCnt % 4, 0);
    EXPECT_EQ(ui->rowLabel[0][1], value);
    EXPECT_EQ(pageNodes(), nodes);
}

TEST_F(StatusScreensTest, CloseTakesThePageDownAndHandsTheFieldBack) {
    begin();
    open();
    // The middle page has both page buttons up, so closing has every one of them to take down.
    turnTo(2);
    engine.audio().takePlayedEffects();
    tap(kClose);
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(countSprites("def_bg1.png"), 0);
    EXPECT_EQ(countSprites("def_bg2.png"), 0);
    // The rows' labels are let go, not hidden as the race does with its spare rows.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(ui->rowLabel[k][0] == nullptr && ui->rowLabel[k][1] == nullptr);
    EXPECT_EQ(ui->dimOverlay, nullptr);
    EXPECT_EQ(ui->menuTitle, nullptr);
    EXPECT_EQ(ui->menuPageLabel, nullptr);
    for (const auto& n :
         {engine::NodePtr(ui->closeButton), engine::NodePtr(ui->closeLabel), engine::NodePtr(ui->prevButton),
          engine::NodePtr(ui->prevLabel), engine::NodePtr(ui->nextButton), engine::NodePtr(ui->nextLabel),
          engine::NodePtr(ui->promoButton)})
        EXPECT_FALSE(shown(n));
    // A refresh with no page open builds nothing.
    const auto nodes = sceneNodes().size();
    // Called directly, since waiting for frames would not prove that the refresh had run.
    ui->showInfo2();
    EXPECT_EQ(sceneNodes().size(), nodes);

    // Reopening starts on the first page again.
    open();
    // The page was closed at 2, so this shows that opening resets the number.
    EXPECT_EQ(ui->pageNo, 0);
    EXPECT_EQ(line(0, 0), kNames[0]);
}

// The race shows its three rows on one page, with the race's tenfold coins.
TEST_F(StatusScreensTest, TheRaceShowsOnlyItsThreeRows) {
    begin(true);
    ASSERT_TRUE(ui->timeAttack);
    // Set before opening, so the texts below come from the first filling of the rows and need no
    // refresh.
    app.maou_hp = 4'321;
    app.maou_hp_max = 10'000;
    open();
    EXPECT_EQ(line(0, 1), " 4,321  /  10,000 ");
    EXPECT_EQ(line(1, 1), " 10 倍 ");
    EXPECT_EQ(line(2, 1), " 0.5 人 ");
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(rowShown(k)) << k;
        EXPECT_EQ(line(k, 0), kNames[k]);
    }
    // The two spare rows are built but hidden, which is why rowHidden insists that they exist.
    EXPECT_TRUE(rowHidden(3));
    EXPECT_TRUE(rowHidden(4));
    ASSERT_NE(ui->menuPageLabel, nullptr);
    EXPECT_FALSE(ui->menuPageLabel->isShown());
    EXPECT_TRUE(shown(ui->closeButton) && shown(ui->closeLabel));
    EXPECT_FALSE(shown(ui->nextButton) || shown(ui->nextLabel) || shown(ui->prevButton));

    // Presses where the next button would be. With a single page, the number has to stay 0.
    tap(kNext);
    EXPECT_EQ(ui->pageNo, 0);
    // Lets a refresh pass over the open page, which must not bring back the spare rows or the page
    // indicator.
    runFrames(4);
    EXPECT_TRUE(rowHidden(3));
    EXPECT_FALSE(ui->menuPageLabel->isShown());
    tap(kClose);
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    EXPECT_EQ(countSprites("def_bg1.png"), 0);
}

}  // namespace status_screens_test
}  // namespace
