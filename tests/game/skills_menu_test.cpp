// The skills menu as a player meets it: opened from the menu bar, pages turned with its buttons,
// levels bought with taps on the rows; checked on the rows' texts and covers, the coins, the owned
// levels and the multipliers the battle uses (and the dump shows).

#include "menus/skills_menu.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_dump.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/price_steps.hpp"
#include "menus/screen_states.hpp"

namespace {

// ---- prices: pure functions of the tables ----

TEST(PriceStepsTest, EachStepIsTimesOnePointTwoTruncatedAndCapped) {
    EXPECT_EQ(price_steps::raise(200, 0), 200);
    EXPECT_EQ(price_steps::raise(200, 1), 240);
    EXPECT_EQ(price_steps::raise(200, 2), 288);  // the level-up menu's example
    EXPECT_EQ(price_steps::raise(1000, 3), 1728);
    EXPECT_EQ(price_steps::raise(1001, 1), 1201);  // 1201.2 truncated
    // Above the cap the step stays at the cap, however often it is repeated.
    EXPECT_EQ(price_steps::raise(5'000'000'000'000'000'000, 1), price_steps::kPriceCap);
    EXPECT_EQ(price_steps::raise(price_steps::kPriceCap, 5), price_steps::kPriceCap);
    EXPECT_EQ(price_steps::raise(200, 1000), price_steps::kPriceCap);
}

struct PriceCase {
    const char* name;
    int skill;
    std::vector<std::int64_t> byOwned;  // the price of the next level with v = 0..4 owned
    friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }
};

class SkillPriceTest : public ::testing::TestWithParam<PriceCase> {};

// Expected: 10 × the class's production base after 10, 25, 50, 75 and 99 steps (computed apart).
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillPriceTest,
    ::testing::Values(
        // The global skills take the rows 1002, 1005..1008: the bases of classes 1, 4, 5, 6, 7.
        PriceCase{"leader_class1_base", 0, {61'860, 952'820, 90'893'850, 8'670'927'840, 689'311'423'380}},
        PriceCase{"popular_class4_base",
                  1,
                  {7'739'650, 119'244'690, 11'375'490'120, 1'085'178'717'580, 86'268'286'698'440}},
        PriceCase{
            "supply_class7_base",
            4,
            {967'458'810, 14'905'658'460, 1'421'943'421'870, 135'648'022'726'020, 10'783'590'136'091'380}},
        // Skill 5: base 200 — ten steps give 1,232, the price 12,320.
        PriceCase{"adventurer_production", 5, {12'320, 189'460, 18'072'450, 1'724'041'760, 137'055'882'860}},
        PriceCase{"adventurer_coins", 9, {12'320, 189'460, 18'072'450, 1'724'041'760, 137'055'882'860}},
        PriceCase{"warrior_production", 10, {61'860, 952'820, 90'893'850, 8'670'927'840, 689'311'423'380}},
        // The dearest skills: the princess's, the highest of all prices and still below the cap.
        PriceCase{"princess_coins",
                  64,
                  {604'661'760'000, 9'316'036'781'470, 888'714'663'067'260, 84'780'016'532'724'150,
                   6'739'744'020'202'917'120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SkillPriceTest, PriceOfEachLevelUsesItsExponent) {
    const PriceCase& c = GetParam();
    for (int v = 0; v < 5; ++v) EXPECT_EQ(skills_menu::skillPrice(c.skill, v), c.byOwned[v]) << "owned " << v;
    EXPECT_LT(skills_menu::skillPrice(c.skill, 4) / 10, price_steps::kPriceCap);
}

// ---- the menu on the battle scene ----

class SkillsMenuTest : public BattleSceneFixture {
  protected:
    // Open space: no button of the field nor of the menu lies here.
    static constexpr engine::Vec2 kEmpty{60, 780};

    void touch(engine::InputEvent::Kind kind, engine::Vec2 p) {
        engine::InputEvent e;
        e.kind = kind;
        e.touch.location = p;
        engine.director().pushEvent(e);
    }
    // One touch phase, delivered with the next frame.
    void touchAndFrame(engine::InputEvent::Kind kind, engine::Vec2 p) {
        touch(kind, p);
        runFrames(1);
    }
    void tap(engine::Vec2 p) {
        touch(engine::InputEvent::Kind::touchBegan, p);
        touch(engine::InputEvent::Kind::touchEnded, p);
        runFrames(1);
    }

    // A returning player with `coins`, the scene running and quiet, the menu opened from the bar.
    BattleScene& openMenu(std::int64_t coins) {
        prepareReturningPlayer();
        BattleScene& scene = startScene();
        quietField();
        app.goald = coins;
        app.goald_add = 0;
        tap(scene.menuButton[1]->position());
        EXPECT_EQ(scene.modalKbn, screen_state::skills);
        return scene;
    }
    // Turns pages with the next button until `page` is open.
    void goToPage(int page) {
        while (ui->pageNo < page) tap(ui->nextButton->position());
        ASSERT_EQ(ui->pageNo, page);
    }
    void tapRow(int k) { tap(ui->rowBg[k]->position()); }

    std::string line(int k, int l) const {
        return ui->rowLabel[k][l] ? ui->rowLabel[k][l]->text() : "<none>";
    }
    bool covered(int k) const { return ui->rowCover[k]->isShown(); }
    bool master(int k) const { return ui->masterLabel[k]->isShown(); }
};

TEST_F(SkillsMenuTest, FirstPageListsTheGlobalSkillsWithTheirRows) {
    BattleScene& s = openMenu(0);
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_EQ(s.menuTitle->text(), "技能");
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 13");
    EXPECT_TRUE(s.promoButton->isShown());
    EXPECT_TRUE(s.dimOverlay->isShown());
    const char* names[] = {"领袖 Lv:1 ", "人气者 Lv:1 ", "节约术 Lv:1 ", "指挥力 Lv:1 ", "补给 Lv:1 "};
    for (int k = 0; k < 5; ++k) {
        const float y = 710 - 114 * static_cast<float>(k);
        EXPECT_EQ(line(k, 0), names[k]);
        EXPECT_EQ(s.rowBg[k]->position().y, y);
        EXPECT_EQ(s.rowLabel[k][0]->position().y, y + 26);
        EXPECT_EQ(s.rowLabel[k][1]->position().y, y);
        EXPECT_EQ(s.rowLabel[k][2]->position().y, y - 26);
        // No coins: every row is covered, none is mastered.
        EXPECT_TRUE(covered(k));
        EXPECT_FALSE(master(k));
    }
    EXPECT_EQ(line(0, 2), "必要硬币 :  61,860 ");
}

struct EffectCase {
    const char* name;
    int skill;
    int owned;
    const char* effectLine;
    const char* nameLine;
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

class SkillEffectLineTest : public SkillsMenuTest, public ::testing::WithParamInterface<EffectCase> {};

// The effect line shows what the next level gives: whole numbers bare, the others shortest.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkillEffectLineTest,
    ::testing::Values(EffectCase{"monster_cap", 0, 0, " 怪物的最大出现数14状态 ", "领袖 Lv:1 "},
                      EffectCase{"tap_first", 1, 0, " 点击同伴出现数0.8人 ", "人气者 Lv:1 "},
                      EffectCase{"tap_third", 1, 2, " 点击同伴出现数1.4人 ", "人气者 Lv:3 "},
                      EffectCase{"tap_fifth_whole", 1, 4, " 点击同伴出现数2人 ", "人气者 Lv:5 "},
                      EffectCase{"coins_first", 2, 0, " 硬币的基础増加数1.5倍 ", "节约术 Lv:1 "},
                      EffectCase{"coins_second_whole", 2, 1, " 硬币的基础増加数3倍 ", "节约术 Lv:2 "},
                      EffectCase{"coins_third", 2, 2, " 硬币的基础増加数4.5倍 ", "节约术 Lv:3 "},
                      EffectCase{"return_rate", 3, 1, " 游戏结束硬币増加率35% ", "指挥力 Lv:2 "},
                      EffectCase{"return_time", 4, 3, " 游戏结束硬币増加时间180分 ", "补给 Lv:4 "},
                      EffectCase{"production_half", 5, 0, " 冒险者 的出现速度0.5秒 ", "冒险者的心得 Lv:1 "},
                      EffectCase{"production_whole", 5, 1, " 冒险者 的出现速度1秒 ", "冒险者的心得 Lv:2 "},
                      EffectCase{"health", 6, 2, " 冒险者 的体力6倍 ", "冒险者的忍耐术 Lv:3 "},
                      EffectCase{"power", 12, 0, " 战 士 的攻击力2倍 ", "战士的攻击术 Lv:1 "},
                      EffectCase{"attack_speed", 38, 4, " 神　官 的攻击速度2.5秒 ", "神官的加速 Lv:5 "},
                      EffectCase{"hero_coins", 59, 0, " 勇　者 的获得硬币2倍 ", "勇者の金策 Lv:1 "},
                      EffectCase{"mastered_shows_level_six", 2, 5, " 硬币的基础増加数9倍 ",
                                 "节约术 已习得 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SkillEffectLineTest, NameAndEffectLinesOfTheNextLevel) {
    const EffectCase& c = GetParam();
    prepareReturningPlayer();
    startScene();
    app.skill_kbn[c.skill] = c.owned;
    tap(ui->menuButton[1]->position());
    goToPage(c.skill / 5);
    EXPECT_EQ(line(c.skill % 5, 0), c.nameLine);
    EXPECT_EQ(line(c.skill % 5, 1), c.effectLine);
}

struct BuyCase {
    const char* name;
    int skill;
    // Reads the multiplier the skill moves.
    float (*effect)(const BattleScene&);
    float before;
    float after;
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
};

class SkillBuyTest : public SkillsMenuTest, public ::testing::WithParamInterface<BuyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillBuyTest,
    ::testing::Values(
        BuyCase{"monster_cap", 0, [](const BattleScene& s) { return s.koukaEnemyMax; }, 0, 4},
        BuyCase{"tap", 1, [](const BattleScene& s) { return s.koukaTap; }, 0, 0.3f},
        BuyCase{"coins", 2, [](const BattleScene& s) { return s.koukaGoald; }, 1, 1.5f},
        BuyCase{"return_rate", 3, [](const BattleScene& s) { return s.koukaTakara; }, 0, 5},
        BuyCase{"return_time", 4, [](const BattleScene& s) { return s.koukaOffline; }, 0, 1800},
        BuyCase{"adventurer_production", 5, [](const BattleScene& s) { return s.kouka[0][0]; }, 0, 0.5f},
        BuyCase{"adventurer_health", 6, [](const BattleScene& s) { return s.kouka[0][1]; }, 1, 2},
        BuyCase{"warrior_power", 12, [](const BattleScene& s) { return s.kouka[1][2]; }, 1, 2},
        BuyCase{"princess_coins", 64, [](const BattleScene& s) { return s.kouka[11][4]; }, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SkillBuyTest, BuyingTakesThePriceAndTheLevelActsAtOnce) {
    const BuyCase& c = GetParam();
    const std::int64_t price = skills_menu::skillPrice(c.skill, 0);
    const std::int64_t spare = 123;
    BattleScene& s = openMenu(price + spare);
    goToPage(c.skill / 5);
    const int k = c.skill % 5;
    EXPECT_FLOAT_EQ(c.effect(s), c.before);
    const auto koukaBefore = dumpBattle(s)["kouka"];
    ASSERT_FALSE(covered(k));
    engine.audio().takePlayedEffects();

    tapRow(k);
    EXPECT_EQ(app.skill_kbn[c.skill], 1);
    EXPECT_EQ(app.goald, spare);
    EXPECT_FLOAT_EQ(c.effect(s), c.after);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    if (c.skill >= 5) {
        EXPECT_NE(dumpBattle(s)["kouka"], koukaBefore);  // the dump's table moved with it
    }
    // The page was rebuilt in place: the row sells level 2 now and is covered for lack of coins.
    EXPECT_EQ(s.modalKbn, screen_state::skills);
    EXPECT_EQ(s.pageNo, c.skill / 5);
    EXPECT_NE(line(k, 0).find(" Lv:2 "), std::string::npos) << line(k, 0);
    EXPECT_EQ(line(k, 2), "必要硬币 : " + BattleScene::setCanma(skills_menu::skillPrice(c.skill, 1)));
    EXPECT_TRUE(covered(k));

    // Another tap on the covered row buys nothing.
    tapRow(k);
    EXPECT_EQ(app.skill_kbn[c.skill], 1);
    EXPECT_EQ(app.goald, spare);
}

TEST_F(SkillsMenuTest, FifthLevelIsSoldAtExponentNinetyNineThenMastered) {
    const std::int64_t price = skills_menu::skillPrice(2, 4);
    ASSERT_EQ(price, 10 * price_steps::raise(3125000 / 5, 99));  // row 1006: class 5's production base
    prepareReturningPlayer();
    BattleScene& s = startScene();
    quietField();
    app.skill_kbn[2] = 4;
    app.goald = price;
    app.goald_add = 0;
    tap(s.menuButton[1]->position());
    EXPECT_EQ(line(2, 0), "节约术 Lv:5 ");
    EXPECT_EQ(line(2, 2), "必要硬币 : " + BattleScene::setCanma(price));
    ASSERT_FALSE(covered(2));

    tapRow(2);
    EXPECT_EQ(app.skill_kbn[2], 5);
    EXPECT_EQ(app.goald, 0);
    EXPECT_FLOAT_EQ(s.koukaGoald, 7.5f);
    EXPECT_EQ(line(2, 0), "节约术 已习得 ");
    EXPECT_TRUE(covered(2));
    EXPECT_TRUE(master(2));
    EXPECT_EQ(s.masterLabel[2]->text(), "大师");
    EXPECT_EQ(s.masterLabel[2]->position().y, s.rowCover[2]->position().y);
}

TEST_F(SkillsMenuTest, MasteredSkillCannotBeBoughtWhateverTheCoins) {
    prepareReturningPlayer();
    BattleScene& s = startScene();
    quietField();
    app.skill_kbn[7] = 5;
    app.goald = 7'000'000'000'000'000'000;
    app.goald_add = 0;
    tap(s.menuButton[1]->position());
    goToPage(1);
    EXPECT_TRUE(covered(2));
    EXPECT_TRUE(master(2));
    EXPECT_FALSE(covered(1));
    EXPECT_FALSE(master(1));
    // Nothing is left to sell: the price line repeats the fifth level's price.
    EXPECT_EQ(line(2, 0), "冒险者的攻击术 已习得 ");
    EXPECT_EQ(line(2, 2), "必要硬币 : " + BattleScene::setCanma(skills_menu::skillPrice(7, 4)));
    tapRow(2);
    EXPECT_EQ(app.skill_kbn[7], 5);
    EXPECT_EQ(app.goald, 7'000'000'000'000'000'000);
}

TEST_F(SkillsMenuTest, OneCoinShortCoversTheRowUntilThePageIsRebuilt) {
    const std::int64_t price = skills_menu::skillPrice(0, 0);
    BattleScene& s = openMenu(price - 1);
    EXPECT_TRUE(covered(0));
    tapRow(0);
    EXPECT_EQ(app.skill_kbn[0], 0);
    EXPECT_EQ(app.goald, price - 1);

    // The page is drawn once: a coin gained while it is open leaves the cover up...
    app.goald = price;
    runFrames(10);
    EXPECT_TRUE(covered(0));
    tapRow(0);
    EXPECT_EQ(app.skill_kbn[0], 0);

    // ...until a page change rebuilds it; with exactly the price the row is open and buys.
    tap(s.nextButton->position());
    tap(s.prevButton->position());
    EXPECT_FALSE(covered(0));
    tapRow(0);
    EXPECT_EQ(app.skill_kbn[0], 1);
    EXPECT_EQ(app.goald, 0);
    EXPECT_FLOAT_EQ(s.koukaEnemyMax, 4);
}

TEST_F(SkillsMenuTest, PageButtonsHideAtTheFirstAndLastPage) {
    BattleScene& s = openMenu(0);
    EXPECT_FALSE(s.prevButton->isShown());
    EXPECT_FALSE(s.prevLabel->isShown());
    EXPECT_TRUE(s.nextButton->isShown());
    EXPECT_TRUE(s.closeButton->isShown());
    tap(s.prevButton->position());  // hidden: nothing turns
    EXPECT_EQ(s.pageNo, 0);

    tap(s.nextButton->position());
    EXPECT_EQ(s.menuPageLabel->text(), "2 / 13");
    EXPECT_TRUE(s.prevButton->isShown());
    EXPECT_EQ(line(0, 0), "冒险者的心得 Lv:1 ");

    goToPage(12);
    EXPECT_EQ(s.menuPageLabel->text(), "13 / 13");
    EXPECT_FALSE(s.nextButton->isShown());
    EXPECT_FALSE(s.nextLabel->isShown());
    EXPECT_TRUE(s.prevButton->isShown());
    EXPECT_EQ(line(4, 0), "公主的金策 Lv:1 ");
    tap(s.nextButton->position());
    EXPECT_EQ(s.pageNo, 12);
    // One set of rows, whatever the pages turned.
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    EXPECT_EQ(countSprites("def_bg2.png"), 5);

    tap(s.prevButton->position());
    EXPECT_EQ(s.menuPageLabel->text(), "12 / 13");
    EXPECT_TRUE(s.nextButton->isShown());
}

TEST_F(SkillsMenuTest, PressGreysTheOpenRowAndTheButtonUnderTheFinger) {
    BattleScene& s = openMenu(skills_menu::skillPrice(1, 0));  // row 1 open, row 0 too; row 4 covered
    ASSERT_FALSE(covered(0));
    ASSERT_TRUE(covered(4));
    touchAndFrame(engine::InputEvent::Kind::touchBegan, s.rowBg[0]->position());
    EXPECT_EQ(s.rowBg[0]->color(), engine::colors::gray);
    EXPECT_EQ(s.rowBg[1]->color(), engine::colors::white);
    touchAndFrame(engine::InputEvent::Kind::touchMoved, s.rowBg[4]->position());
    EXPECT_EQ(s.rowBg[0]->color(), engine::colors::white);
    EXPECT_EQ(s.rowBg[4]->color(), engine::colors::white);  // covered: not pressed
    touchAndFrame(engine::InputEvent::Kind::touchMoved, s.nextButton->position());
    EXPECT_EQ(s.nextButton->color(), engine::colors::gray);
    EXPECT_EQ(s.closeButton->color(), engine::colors::white);
    touchAndFrame(engine::InputEvent::Kind::touchMoved, s.closeButton->position());
    EXPECT_EQ(s.nextButton->color(), engine::colors::white);
    EXPECT_EQ(s.closeButton->color(), engine::colors::gray);
    touchAndFrame(engine::InputEvent::Kind::touchEnded, kEmpty);  // released elsewhere: nothing happens
    EXPECT_EQ(s.modalKbn, screen_state::skills);
    EXPECT_EQ(s.closeButton->color(), engine::colors::white);
}

TEST_F(SkillsMenuTest, CloseReturnsToTheFieldWhereTapsRecruitAgain) {
    BattleScene& s = openMenu(0);
    const int before = s.units.battleCnt;
    tap(kEmpty);
    tap(kEmpty);
    EXPECT_EQ(s.units.battleCnt, before);  // the open menu takes the taps
    goToPage(3);

    tap(s.closeButton->position());
    EXPECT_EQ(s.modalKbn, screen_state::field);
    EXPECT_EQ(s.dimOverlay, nullptr);
    EXPECT_EQ(s.menuTitle, nullptr);
    EXPECT_EQ(s.menuPageLabel, nullptr);
    EXPECT_EQ(countSprites("def_bg1.png"), 0);
    EXPECT_EQ(countSprites("def_bg2.png"), 0);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.rowCover[k], nullptr);
        EXPECT_EQ(s.masterLabel[k], nullptr);
        for (const auto& label : s.rowLabel[k]) EXPECT_EQ(label, nullptr);
    }
    EXPECT_FALSE(s.closeButton->isShown());
    EXPECT_FALSE(s.nextButton->isShown());
    EXPECT_FALSE(s.promoButton->isShown());

    // Without the tap skill every second tap recruits one.
    tap(kEmpty);
    tap(kEmpty);
    EXPECT_EQ(s.units.battleCnt, before + 1);

    // The menu opens again on its first page.
    tap(s.menuButton[1]->position());
    EXPECT_EQ(s.modalKbn, screen_state::skills);
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 13");
}

}  // namespace
