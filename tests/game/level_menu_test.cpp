// The level-up menu as a player meets it: taps on the menu bar, the class list and the class screen,
// checked on the rows' covers and texts, the record's levels and coins, and the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/level_menu.hpp"
#include "menus/screen_states.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace level_menu_test {

using level_menu::getLvKingaku;

constexpr std::int64_t kPriceCap = 5'777'777'777'777'777'777;
constexpr std::int64_t kRich = 1'000'000'000'000'000;

// Where a player taps: the level-up button of the menu bar, the shared close / page buttons, an
// open spot of the field, the list rows and the class screen's rows.
constexpr engine::Vec2 kLvButton{52, 130};
constexpr engine::Vec2 kClose{320, 130};
constexpr engine::Vec2 kPrev{52, 130};
constexpr engine::Vec2 kNext{587, 130};
constexpr engine::Vec2 kField{320, 700};
engine::Vec2 listRow(int k) {
    return {320, 700 - 140.0f * static_cast<float>(k)};
}
engine::Vec2 classRow(int k) {
    return {320, 710 - 114.0f * static_cast<float>(k)};
}

class LevelMenuTest : public BattleSceneFixture {
  protected:
    // A returning player with only class 0 unlocked, the field's own timers stopped.
    BattleScene& begin() {
        prepareReturningPlayer();
        BattleScene& s = startScene();
        quietField();
        // The first recruit's trophy notice is not this menu's.
        s.hideMessage();
        engine.audio().takePlayedEffects();
        return s;
    }

    int veils() {
        int n = 0;
        for (const auto& node : sceneNodes()) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
            if (sprite && sprite->file() == "dot_white.png" && sprite->zOrder() == 2100) ++n;
        }
        return n;
    }

    void touch(engine::InputEvent::Kind kind, engine::Vec2 p) {
        engine::InputEvent e;
        e.kind = kind;
        e.touch.location = p;
        engine.director().pushEvent(e);
    }
    void tap(engine::Vec2 p) {
        touch(engine::InputEvent::Kind::touchBegan, p);
        touch(engine::InputEvent::Kind::touchEnded, p);
        runFrames(1);
    }

    // Opens the list from the field, then the class of list row k on page `page`.
    void openClass(int page, int k) {
        tap(kLvButton);
        ASSERT_EQ(ui->modalKbn, screen_state::levelClasses);
        for (int i = 0; i < page; ++i) tap(kNext);
        ASSERT_EQ(ui->pageNo, page);
        tap(listRow(k));
        ASSERT_EQ(ui->modalKbn, screen_state::levelClass);
    }

    bool covered(int k) const { return ui->rowCover[k] && ui->rowCover[k]->isVisible(); }
    std::string line(int k, int j) const {
        return ui->rowLabel[k][j] ? ui->rowLabel[k][j]->text() : "<none>";
    }
    bool shown(const std::string& text) {
        const auto texts = shownTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    int unitsOfKind(int kind) const {
        int n = 0;
        for (int i = 0; i < UnitPool::kSlots; ++i)
            if (battle->units.kind(i) == kind && battle->units[i].sprite) ++n;
        return n;
    }
    void setAllLevels(int c, std::int32_t v) {
        app.seisan_lv[c] = app.hp_lv[c] = app.power_lv[c] = app.hit_lv[c] = app.ougi_lv[c] = v;
    }
    int effects(const std::string& name) {
        const auto played = engine.audio().takePlayedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

// ---- prices ----

TEST(LevelPriceTest, GrowsByAFifthTruncatedEachStep) {
    EXPECT_EQ(getLvKingaku(0, 0, 0), 200);
    EXPECT_EQ(getLvKingaku(0, 0, 1), 240);
    EXPECT_EQ(getLvKingaku(0, 0, 2), 288);
    EXPECT_EQ(getLvKingaku(0, 0, 3), 345);  // 345.6 truncated
    EXPECT_EQ(getLvKingaku(0, 0, 4), 414);  // from 345, not from 345.6
    EXPECT_EQ(getLvKingaku(0, 1, 2), 576);  // health starts at 400
    EXPECT_EQ(getLvKingaku(1, 0, 1), 1200);
    for (int c = 0; c < tables::kClassCount; ++c)
        for (int s = 0; s < tables::kLevelKinds; ++s)
            EXPECT_EQ(getLvKingaku(c, s, 0), lv_kingaku[5 * c + s]) << c << " " << s;
}

TEST(LevelPriceTest, StopsAtTheCap) {
    // Even the dearest stat of the dearest class is below the cap at level 100; past it the
    // price reaches the cap and stays there.
    EXPECT_LT(getLvKingaku(11, 2, 101), kPriceCap);
    EXPECT_EQ(getLvKingaku(11, 2, 120), kPriceCap);
    EXPECT_EQ(getLvKingaku(11, 2, 1000), kPriceCap);
    std::int64_t previous = 0;
    for (int n = 0; n <= 200; ++n) {
        const std::int64_t p = getLvKingaku(11, 4, n);
        EXPECT_GE(p, previous);
        EXPECT_LE(p, kPriceCap);
        previous = p;
    }
}

// ---- the class list ----

TEST_F(LevelMenuTest, ListShowsFourClassesPerPageAndTurnsItsThreePages) {
    BattleScene& s = begin();
    tap(kLvButton);
    EXPECT_EQ(s.modalKbn, screen_state::levelClasses);
    EXPECT_EQ(effects("se_select.mp3"), 1);
    ASSERT_NE(s.dimOverlay, nullptr);
    EXPECT_TRUE(s.promoButton->isVisible());
    EXPECT_TRUE(shown("LV"));
    EXPECT_TRUE(shown("1 / 3"));
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(s.listRow[k], nullptr);
        EXPECT_EQ(s.listRow[k]->file(), "lv_bg_" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(s.listLabel[k]->text(), lv_unit_str[k]);
    }
    EXPECT_TRUE(s.closeButton->isVisible());
    EXPECT_FALSE(s.prevButton->isVisible());
    EXPECT_TRUE(s.nextButton->isVisible());

    tap(kNext);
    EXPECT_EQ(s.pageNo, 1);
    EXPECT_TRUE(shown("2 / 3"));
    EXPECT_EQ(s.listRow[0]->file(), "lv_bg_5.png");
    EXPECT_EQ(s.listLabel[3]->text(), lv_unit_str[7]);
    EXPECT_TRUE(s.prevButton->isVisible());
    EXPECT_TRUE(s.nextButton->isVisible());

    tap(kNext);
    EXPECT_EQ(s.pageNo, 2);
    EXPECT_EQ(s.listRow[3]->file(), "lv_bg_12.png");
    EXPECT_FALSE(s.nextButton->isVisible());
    EXPECT_FALSE(s.nextLabel->isVisible());
    // The next button is hidden: a tap on its place does nothing.
    tap(kNext);
    EXPECT_EQ(s.pageNo, 2);

    tap(kPrev);
    EXPECT_EQ(s.pageNo, 1);
    EXPECT_EQ(countSprites("lv_bg_5.png"), 1);
    EXPECT_EQ(countSprites("lv_bg_9.png"), 0);
    // Every page replaced the dimming layer: only one is left.
    EXPECT_EQ(veils(), 1);
}

TEST_F(LevelMenuTest, ClosingTheClassScreenReturnsToTheSamePageAndClosingTheListToTheField) {
    BattleScene& s = begin();
    openClass(1, 2);  // class 6
    EXPECT_EQ(s.subKbn, 2);
    EXPECT_EQ(s.menuTitle->text(), lv_unit_str[6]);
    EXPECT_FALSE(s.menuPageLabel->isVisible());
    EXPECT_FALSE(s.prevButton->isVisible());
    EXPECT_FALSE(s.nextButton->isVisible());
    EXPECT_TRUE(s.closeButton->isVisible());
    EXPECT_EQ(countSprites("lv_bg_7.png"), 0);
    EXPECT_EQ(s.rowUnitPic[0]->file(), "unit_7_0_1.png");
    EXPECT_EQ(s.rowUnitPic[3]->file(), "unit_7_1_3.png");
    EXPECT_EQ(line(0, 0), lv_unit_str[6] + "的出现速度 提升");
    EXPECT_EQ(line(4, 0), lv_unit_str[6] + "的奥义威力 提升");
    effects("se_select.mp3");

    tap(kClose);
    EXPECT_EQ(s.modalKbn, screen_state::levelClasses);
    EXPECT_EQ(effects("se_select.mp3"), 1);
    EXPECT_EQ(s.pageNo, 1);
    EXPECT_TRUE(shown("2 / 3"));
    EXPECT_TRUE(shown("LV"));
    EXPECT_EQ(countSprites("lv_bg_7.png"), 1);
    EXPECT_EQ(countSprites("def_bg1.png"), 0);
    EXPECT_EQ(countSprites("unit_7_0_1.png"), 0);
    EXPECT_EQ(s.unlockLabel, nullptr);
    EXPECT_TRUE(s.prevButton->isVisible());
    EXPECT_TRUE(s.nextButton->isVisible());

    tap(kClose);
    EXPECT_EQ(s.modalKbn, screen_state::field);
    EXPECT_EQ(s.dimOverlay, nullptr);
    EXPECT_EQ(veils(), 0);
    EXPECT_EQ(s.menuTitle, nullptr);
    EXPECT_EQ(countSprites("lv_bg_5.png"), 0);
    EXPECT_FALSE(s.closeButton->isVisible());
    EXPECT_FALSE(s.promoButton->isVisible());

    // The field recruits again: two taps are one recruit.
    const int before = s.units.battleCnt;
    tap(kField);
    tap(kField);
    EXPECT_EQ(s.units.battleCnt, before + 1);
}

// ---- rows, prices and covers ----

TEST_F(LevelMenuTest, RowShowsTheNextLevelAndItsPriceAndIsCoveredOnlyWhenCoinsAreShort) {
    BattleScene& s = begin();
    app.goald = 288;
    openClass(0, 0);
    EXPECT_EQ(line(0, 1), " Lv : 1 → Lv : 2 ");
    EXPECT_EQ(line(0, 2), " 必要硬币 :  288  ");
    EXPECT_EQ(line(1, 2), " 必要硬币 :  576  ");
    EXPECT_FALSE(covered(0));  // exactly the price in hand
    // Attack speed costs what production does; health, power and special move cost more.
    EXPECT_EQ(line(3, 2), " 必要硬币 :  288  ");
    EXPECT_FALSE(covered(3));
    for (int k : {1, 2, 4}) EXPECT_TRUE(covered(k)) << k;
    EXPECT_EQ(s.unlockLabel, nullptr);  // class 0 is never locked

    // One coin short: the every-fourth-frame refresh covers the row.
    app.goald = 287;
    runFrames(4);
    EXPECT_TRUE(covered(0));
    // And a coin arriving uncovers it again.
    app.goald_add = 1;
    runFrames(4);
    EXPECT_EQ(app.goald, 288);
    EXPECT_FALSE(covered(0));
}

TEST_F(LevelMenuTest, TapOnACoveredRowDoesNothing) {
    BattleScene& s = begin();
    app.goald = 287;
    openClass(0, 0);
    ASSERT_TRUE(covered(0));
    effects("se_select.mp3");
    tap(classRow(0));
    tap(classRow(1));
    EXPECT_EQ(app.goald, 287);
    EXPECT_EQ(app.seisan_lv[0], 1);
    EXPECT_EQ(app.hp_lv[0], 1);
    EXPECT_EQ(effects("se_select.mp3"), 0);
    EXPECT_EQ(s.modalKbn, screen_state::levelClass);
    EXPECT_EQ(line(0, 1), " Lv : 1 → Lv : 2 ");
}

TEST_F(LevelMenuTest, BuyingTheProductionRowPaysItsPriceAndRestartsProduction) {
    BattleScene& s = begin();
    app.goald = 10'000;
    openClass(0, 0);
    const int recruitsBefore = unitsOfKind(1);
    effects("se_select.mp3");
    tap(classRow(0));
    EXPECT_EQ(app.goald, 10'000 - 288);
    EXPECT_EQ(app.seisan_lv[0], 2);
    EXPECT_EQ(effects("se_select.mp3"), 1);
    // Production restarted at once: a recruit came, and the timer runs again.
    EXPECT_EQ(unitsOfKind(1), recruitsBefore + 1);
    EXPECT_TRUE(s.seisanNode[0]->numberOfRunningActions() > 0);
    EXPECT_EQ(line(0, 1), " Lv : 2 → Lv : 3 ");
    EXPECT_EQ(line(0, 2), " 必要硬币 :  345  ");
    EXPECT_EQ(s.goaldLabel->text(), BattleScene::setCanma(10'000 - 288));
}

TEST_F(LevelMenuTest, LevelNinetyNineStillSellsOneHundredAndOneHundredIsCovered) {
    begin();
    app.goald = kRich;
    app.hp_lv[0] = 99;
    app.setGoaldCnt(0);  // as a loaded record would have it
    openClass(0, 0);
    EXPECT_EQ(line(1, 1), " Lv : 99 → Lv : 100 ");
    EXPECT_FALSE(covered(1));
    const std::int64_t rewardBefore = app.getGoaldCnt(0);
    tap(classRow(1));
    EXPECT_EQ(app.hp_lv[0], 100);
    // The fall reward follows the new level (10 x 1.02^98 -> 10 x 1.02^99).
    EXPECT_EQ(rewardBefore, 69);
    EXPECT_EQ(app.getGoaldCnt(0), 71);
    EXPECT_EQ(app.goald, kRich - getLvKingaku(0, 1, 100));
    EXPECT_TRUE(covered(1));
    EXPECT_EQ(line(1, 1), " Lv : 100 → Lv : 101 ");
    EXPECT_EQ(line(1, 2), " 必要硬币 : " + BattleScene::setCanma(getLvKingaku(0, 1, 101)) + " ");
    const std::int64_t left = app.goald;
    tap(classRow(1));
    EXPECT_EQ(app.hp_lv[0], 100);
    EXPECT_EQ(app.goald, left);
}

// ---- the chain unlock ----

TEST_F(LevelMenuTest, ClassOneStaysLockedWhileOneAdventurerLevelIsNine) {
    BattleScene& s = begin();
    app.goald = kRich;
    setAllLevels(0, 10);
    app.hp_lv[0] = 9;
    openClass(0, 1);
    ASSERT_NE(s.unlockLabel, nullptr);
    EXPECT_EQ(s.unlockLabel->text(), "冒险者全部Lv10以上解锁");
    EXPECT_TRUE(shown("冒险者全部Lv10以上解锁"));
    EXPECT_EQ(s.unlockLabel->position().y, classRow(2).y);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(covered(k)) << k;
    // The refresh keeps one message and every cover.
    runFrames(8);
    const auto texts = shownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("冒险者全部Lv10以上解锁")), 1);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(covered(k)) << k;
    tap(classRow(0));
    EXPECT_EQ(app.seisan_lv[1], 0);
    EXPECT_EQ(app.goald, kRich);

    // Back on the list the message is gone.
    tap(kClose);
    EXPECT_EQ(s.unlockLabel, nullptr);
    EXPECT_FALSE(shown("冒险者全部Lv10以上解锁"));
}

TEST_F(LevelMenuTest, EachClassNamesThePreviousOneInItsUnlockMessage) {
    BattleScene& s = begin();
    const char* const kMessages[] = {
        "冒险者全部Lv10以上解锁", "战士全部Lv10以上解锁", "魔法使全部Lv10以上解锁",
        "弓箭手全部Lv10以上解锁", "剑士全部Lv10以上解锁", "刺客全部Lv10以上解锁",
        "神官全部Lv10以上解锁",   "侍全部Lv10以上解锁",   "咒术士全部Lv10以上解锁",
        "魔导士全部Lv10以上解锁", "勇者全部Lv10以上解锁",
    };
    tap(kLvButton);
    for (int c = 1; c < 12; ++c) {
        SCOPED_TRACE(c);
        while (s.pageNo < c / 4) tap(kNext);
        tap(listRow(c % 4));
        ASSERT_NE(s.unlockLabel, nullptr);
        EXPECT_EQ(s.unlockLabel->text(), kMessages[c - 1]);
        tap(kClose);
    }
}

TEST_F(LevelMenuTest, BuyingALockedClassesFirstProductionLevelUnlocksIt) {
    BattleScene& s = begin();
    app.goald = 5'000;
    setAllLevels(0, 10);
    openClass(0, 1);
    EXPECT_EQ(s.unlockLabel, nullptr);
    EXPECT_EQ(line(0, 1), " Lv : 0 → Lv : 1 ");
    EXPECT_EQ(line(0, 2), " 必要硬币 :  1,200  ");
    EXPECT_FALSE(covered(0));
    for (int k = 1; k < 5; ++k) EXPECT_TRUE(covered(k)) << k;  // locked: only production sells
    ASSERT_EQ(unitsOfKind(2), 0);

    tap(classRow(0));
    EXPECT_EQ(app.seisan_lv[1], 1);
    EXPECT_EQ(app.hp_lv[1], 1);
    EXPECT_EQ(app.power_lv[1], 1);
    EXPECT_EQ(app.hit_lv[1], 1);
    EXPECT_EQ(app.ougi_lv[1], 1);
    EXPECT_EQ(app.goald, 5'000 - 1'200);
    EXPECT_GT(app.getGoaldCnt(1), 0);
    // Production starts at once: a warrior is on the field.
    EXPECT_EQ(unitsOfKind(2), 1);
    EXPECT_EQ(line(1, 1), " Lv : 1 → Lv : 2 ");
    EXPECT_FALSE(covered(1));  // 2,880 with 3,800 in hand
    EXPECT_TRUE(covered(2));   // power: 4,320
}

// ---- class trophies ----

TEST_F(LevelMenuTest, ProductionThirtyFiveWithEveryLevelThirtyEarnsTheLvThirtyTrophyOnly) {
    BattleScene& s = begin();
    app.goald = kRich;
    setAllLevels(0, 30);
    app.seisan_lv[0] = 34;
    openClass(0, 0);
    tap(classRow(0));
    ASSERT_EQ(app.seisan_lv[0], 35);
    EXPECT_EQ(app.jisseki_kbn[29], 1);
    // The LV10 trophy is not examined once production is past 29.
    EXPECT_EQ(app.jisseki_kbn[28], 0);
    ASSERT_NE(s.messLabel[0], nullptr);
    EXPECT_EQ(s.messLabel[0]->text(), " -奖杯获得- ");
    EXPECT_EQ(s.messLabel[1]->text(), " " + jisseki_str1[29] + " ");
    EXPECT_EQ(s.messLabel[2]->text(), "");

    // Further purchases earn nothing more and leave the LV10 one open.
    tap(classRow(1));
    EXPECT_EQ(app.jisseki_kbn[28], 0);
    EXPECT_EQ(app.jisseki_kbn[29], 1);
}

TEST_F(LevelMenuTest, TrophyWaitsForTheLastLevelToReachTheNeed) {
    BattleScene& s = begin();
    app.goald = kRich;
    setAllLevels(0, 30);
    app.seisan_lv[0] = 35;
    app.ougi_lv[0] = 29;
    openClass(0, 0);
    tap(classRow(1));  // health 31: special move still 29
    EXPECT_EQ(app.jisseki_kbn[29], 0);
    EXPECT_EQ(s.messBg, nullptr);
    tap(classRow(4));  // special move 30
    EXPECT_EQ(app.jisseki_kbn[29], 1);
    EXPECT_EQ(s.messLabel[1]->text(), " " + jisseki_str1[29] + " ");
}

TEST_F(LevelMenuTest, TheTierFollowsTheProductionLevelOfTheClassShown) {
    begin();
    app.goald = kRich;
    setAllLevels(0, 10);
    setAllLevels(1, 9);
    app.seisan_lv[1] = 10;
    openClass(0, 1);
    tap(classRow(1));                               // the warrior's health 10: every level 10
    EXPECT_EQ(app.jisseki_kbn[28 + 5 * 1 + 0], 0);  // power, speed, special move still 9
    tap(classRow(2));
    tap(classRow(3));
    tap(classRow(4));
    EXPECT_EQ(app.jisseki_kbn[33], 1);
    EXPECT_EQ(app.jisseki_kbn[28], 0);
}

// ---- pressing ----

TEST_F(LevelMenuTest, TouchBeginAndMoveGreyTheButtonUnderTheFinger) {
    BattleScene& s = begin();
    tap(kLvButton);
    touch(engine::InputEvent::Kind::touchBegan, listRow(1));
    runFrames(1);
    EXPECT_EQ(s.listRow[1]->color(), engine::colors::gray);
    EXPECT_EQ(s.listRow[0]->color(), engine::colors::white);
    touch(engine::InputEvent::Kind::touchMoved, kNext);
    runFrames(1);
    EXPECT_EQ(s.listRow[1]->color(), engine::colors::white);
    EXPECT_EQ(s.nextButton->color(), engine::colors::gray);
    // Releasing away from every button tints them back and changes nothing.
    touch(engine::InputEvent::Kind::touchEnded, {320, 900});
    runFrames(1);
    EXPECT_EQ(s.nextButton->color(), engine::colors::white);
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_EQ(s.modalKbn, screen_state::levelClasses);

    tap(listRow(0));
    touch(engine::InputEvent::Kind::touchBegan, classRow(3));
    runFrames(1);
    EXPECT_EQ(s.rowBg[3]->color(), engine::colors::gray);
    touch(engine::InputEvent::Kind::touchMoved, kClose);
    runFrames(1);
    EXPECT_EQ(s.rowBg[3]->color(), engine::colors::white);
    EXPECT_EQ(s.closeButton->color(), engine::colors::gray);
    touch(engine::InputEvent::Kind::touchEnded, kClose);
    runFrames(1);
    EXPECT_EQ(s.closeButton->color(), engine::colors::white);
    EXPECT_EQ(s.modalKbn, screen_state::levelClasses);
}

}  // namespace level_menu_test
}  // namespace
