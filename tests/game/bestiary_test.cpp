// The bestiary as a player meets it: taps on the menu bar, the top page's rows, the grid cells and
// the shared buttons, checked on the labels and sprites shown, the shared buttons and the record's
// bestiary flags.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/tables.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/screen_states.hpp"
#include "units/recruiting.hpp"
#include "units/special_moves.hpp"
#include "units/unit_attack.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace bestiary_test {

// The buttons of the bottom bar share one height. kNext is also the place of the sixth menu
// button, so a tap there turns a page only while a paged screen is open.
constexpr engine::Vec2 kBestiaryButton{480, 130};
constexpr engine::Vec2 kClose{320, 130};
constexpr engine::Vec2 kPrev{52, 130};
constexpr engine::Vec2 kNext{587, 130};
// A spot of the grid pages away from every cell and button.
constexpr engine::Vec2 kBetweenCells{216, 576};

// Rows count from the top and lie 114 apart: row 0 is at y 710, row 4 at 254.
engine::Vec2 topRow(int k) {
    return {320, 710 - 114.0f * static_cast<float>(k)};
}
// Nine cells fill a page, left to right and then down. Cell 4 is column 1 of row 1, about (323,
// 476), the centre of the grid.
engine::Vec2 cell(int k) {
    return {640 / 3.0f * static_cast<float>(k % 3) + 110, 676 - 200.0f * static_cast<float>(k / 3)};
}

// Store keys carry the zero-based index, so key("key_zukan_enemy_kbn_", 43) names the kind whose
// picture would be numbered 44.
std::string key(const char* family, int i) {
    std::string k = family;
    k += std::to_string(i);
    return k;
}

// Each test follows one order: prepareReturningPlayer(), then its own store() values, which may
// override the defaults, then begin(). After that the screens are driven by taps alone.
class BestiaryTest : public BattleSceneFixture {
  protected:
    // A returning player with class 0 (the caller adds store values first), the field quiet and the
    // first recruit's notice gone.
    BattleScene& begin() {
        // Writes out what the test stored before the scene is built and reads it.
        engine.store().flush();
        BattleScene& s = startScene();
        // Needs the built scene, since it stops actions on nodes that exist only from then on;
        // with production and spawning stopped, new recruits or monsters do not disturb the
        // checks.
        quietField();
        s.hideMessage();
        // Drops the sounds played so far, so that the first selects() counts from the first tap.
        engine.audio().takePlayedEffects();
        return s;
    }
    // Only sets the value; begin() flushes it, so a call after begin() comes too late for the
    // scene's launch.
    void store(const std::string& k, std::int64_t v) { engine.store().setInteger(k, v); }

    // Both halves of the touch are queued first and then handled in one frame. That frame also
    // moves the game on by a sixtieth of a second, and its effects are in place when the call
    // returns.
    void tap(engine::Vec2 p) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        runFrames(1);
    }
    // Starts from the field, not from an open page. The category is kept one higher than its row,
    // as subKbn 0 stands for the top page. A failed assertion leaves this helper only; the calling
    // test goes on.
    void openCategory(int k) {
        tap(kBestiaryButton);
        ASSERT_EQ(ui->modalKbn, screen_state::bestiary);
        tap(topRow(k));
        ASSERT_EQ(ui->subKbn, k + 1);
    }
    // Turns forward only and does nothing when the page is already reached or passed.
    void turnTo(int page) {
        while (ui->pageNo < page) {
            const int before = ui->pageNo;
            tap(kNext);
            // Stops the loop when a tap no longer advances, for instance on the last page, where
            // it would otherwise run forever.
            ASSERT_GT(ui->pageNo, before);
        }
    }

    bool shown(const std::string& text) {
        const auto texts = shownTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The shown label nearest to p, within 2 points, or "<none>".
    std::string textAt(engine::Vec2 p) {
        // The labels are walked in drawing order and the first that fits is returned. The distance
        // is checked on each axis by itself, and a z-order under 2100 rules out labels lying
        // beneath the menu pages.
        for (const auto& node : sceneNodes()) {
            auto label = std::dynamic_pointer_cast<engine::Label>(node);
            if (!label || !label->isShown()) continue;
            const engine::Vec2 at = label->position();
            if (std::abs(at.x - p.x) <= 2 && std::abs(at.y - p.y) <= 2 && label->zOrder() >= 2100)
                return label->text();
        }
        // A marker instead of an empty text, so that a failed comparison shows that no label was
        // there.
        return "<none>";
    }
    // The arrow counts as shown only when its button and its caption are both visible.
    bool prevShown() const { return ui->prevButton->isVisible() && ui->prevLabel->isVisible(); }
    bool nextShown() const { return ui->nextButton->isVisible() && ui->nextLabel->isVisible(); }
    // A cell without a mark node counts as not new, so this can be asked for each cell of a page.
    bool cellNew(int k) const { return ui->zukanCellNew[k] && ui->zukanCellNew[k]->isShown(); }
    // The card's background stands for the whole card: 1 means one is open, 2 would mean the last
    // one was not removed.
    int cards() { return countSprites("enemy_info_bg.png"); }
    // Reading the played sounds also clears them, so each call answers for the time since the call
    // before, and calling it without using the result serves as a reset.
    int selects() {
        const auto played = engine.audio().takePlayedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), "se_select.mp3"));
    }
};

// ---- the top page ----

TEST_F(BestiaryTest, EachTopRowOpensItsCategoryAndCloseStepsBackToTheTopThenTheField) {
    prepareReturningPlayer();
    BattleScene& s = begin();
    tap(kBestiaryButton);
    ASSERT_EQ(s.modalKbn, screen_state::bestiary);
    EXPECT_TRUE(shown("图鉴"));
    for (const char* row : {"伙伴", "魔王", "怪物", "道具", "奖杯"}) EXPECT_TRUE(shown(row)) << row;
    EXPECT_TRUE(s.closeButton->isVisible());
    EXPECT_FALSE(prevShown());
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(selects(), 1);

    struct Category {
        const char* title;
        bool promo;
    };
    // The promotion button gives way on the two grid categories, monsters and items, and stays on
    // the other three.
    const Category categories[] = {
        {"伙伴", true}, {"魔王", true}, {"怪物", false}, {"道具", false}, {"奖杯", true}};
    for (int k = 0; k < 5; ++k) {
        tap(topRow(k));
        EXPECT_EQ(s.subKbn, k + 1);
        EXPECT_EQ(s.pageNo, 0);
        EXPECT_EQ(s.menuTitle->text(), categories[k].title);
        EXPECT_EQ(s.promoButton->isVisible(), categories[k].promo) << categories[k].title;
        // The same row picture serves the top page and the trophy list. Five on trophies and none
        // elsewhere shows that the top page's own five were removed when the category opened.
        EXPECT_EQ(countSprites("def_bg1.png"), k == 4 ? 5 : 0) << categories[k].title;
        EXPECT_EQ(selects(), 1);
        tap(kClose);
        EXPECT_EQ(selects(), 1);
        EXPECT_EQ(s.modalKbn, screen_state::bestiary);
        // The first close goes back one level: the bestiary stays open and only the category is
        // cleared.
        EXPECT_EQ(s.subKbn, 0);
        EXPECT_EQ(s.menuTitle->text(), "图鉴");
        EXPECT_TRUE(s.promoButton->isVisible());
        // Exactly five again: rows left over from the trophy list would make it ten.
        EXPECT_EQ(countSprites("def_bg1.png"), 5);
        EXPECT_EQ(countSprites("zukan_enemy_bg.png") + countSprites("zukan_bg1.png"), 0);
    }

    tap(kClose);
    EXPECT_EQ(s.modalKbn, screen_state::field);
    EXPECT_EQ(s.dimOverlay, nullptr);
    EXPECT_FALSE(s.promoButton->isVisible());
    EXPECT_FALSE(s.closeButton->isVisible());
    EXPECT_FALSE(shown("图鉴"));
    EXPECT_EQ(countSprites("def_bg1.png"), 0);
}

// ---- monster and item grids ----

TEST_F(BestiaryTest, LookingAtTheLastNewEntryClearsTheMenuBarsNewMark) {
    // Two monsters are met, kind 3 new and kind 4 already seen, and one item is new. The menu
    // bar's mark therefore has two reasons to show, and both must be looked at before it goes.
    prepareReturningPlayer();
    store("key_zukan_enemy_kbn_3", 1);
    store("key_zukan_enemy_kbn_4", 2);
    store("key_item_kbn_9", 1);
    BattleScene& s = begin();
    ASSERT_TRUE(s.newMark->isVisible());

    openCategory(2);
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 11");
    EXPECT_EQ(s.zukanRate->text(), "2% ");  // 2 of 99
    EXPECT_TRUE(cellNew(3));
    EXPECT_FALSE(cellNew(4));
    EXPECT_EQ(s.zukanCellPic[0]->color(), engine::colors::black);  // unmet: a silhouette
    // Pictures count from one with three digits, so kind 3 uses enemy_004.png.
    EXPECT_EQ(s.zukanCellPic[3]->file(), "enemy_004.png");
    EXPECT_EQ(s.zukanCellPic[3]->color(), engine::colors::white);
    // Discards the sounds of opening the pages, so the silence after the two empty taps can be
    // measured.
    selects();

    // Unmet cells and empty space open nothing.
    tap(cell(0));
    tap(kBetweenCells);
    EXPECT_EQ(cards(), 0);
    // The unmet kind keeps its 0; a tap must not mark as seen what was never found.
    EXPECT_EQ(app.zukan_enemy_kbn[0], 0);
    EXPECT_EQ(selects(), 0);

    tap(cell(3));
    EXPECT_EQ(selects(), 1);
    // The look is recorded at once and the cell's own mark goes with it, without the page being
    // left.
    EXPECT_EQ(app.zukan_enemy_kbn[3], 2);
    EXPECT_FALSE(cellNew(3));
    ASSERT_EQ(cards(), 1);
    EXPECT_EQ(s.zukanCardLine[0]->text(), "怪力妖精");
    EXPECT_EQ(s.zukanCardLine[1]->text(), enemy_info[3]);
    EXPECT_EQ(s.zukanCardLine[2]->text(), "取得硬币倍率 : 6倍");
    // The card opens 164 above its cell, here at y 840.
    EXPECT_EQ(s.zukanCardBg->position().y, cell(3).y + 164);
    EXPECT_TRUE(s.newMark->isVisible());  // item 9 is still new

    // A look at a seen entry opens its card in place of the last; a tap elsewhere closes it.
    tap(cell(4));
    EXPECT_EQ(cards(), 1);
    EXPECT_EQ(s.zukanCardLine[0]->text(), "盗贼妖精");
    EXPECT_EQ(s.zukanCardLine[2]->text(), "取得硬币倍率 : 7倍");
    tap(kBetweenCells);
    EXPECT_EQ(cards(), 0);

    // One close leads to the top page, so the item row is tapped directly; openCategory() expects
    // to start from the field.
    tap(kClose);
    tap(topRow(3));
    // One of 108 is about 0.93 percent; the fraction is dropped, not rounded up.
    EXPECT_EQ(s.zukanRate->text(), "0% ");  // 1 of 108
    EXPECT_FALSE(prevShown());
    // With nine cells to a page, item 9 is the first cell of the second page.
    tap(kNext);
    EXPECT_EQ(s.menuPageLabel->text(), "2 / 12");
    EXPECT_TRUE(cellNew(0));
    EXPECT_EQ(s.zukanCellPic[0]->file(), "icon_set2.png");
    EXPECT_EQ(s.zukanCellPic[0]->textureRect(), (engine::Rect{24 * 6, 0, 24, 24}));  // picture 2006
    tap(cell(0));
    EXPECT_EQ(app.item_kbn[9], 2);
    EXPECT_EQ(s.zukanCardLine[0]->text(), " 铁剑 ");
    EXPECT_EQ(s.zukanCardLine[1]->text(), " 战士的攻击少许UP");
    // This was the last unseen entry, as monster 3 was looked at before, so the menu bar's mark
    // goes out while the page is still open.
    EXPECT_FALSE(s.newMark->isVisible());

    // Looked at stays looked at: the page built again shows no mark.
    tap(kPrev);
    // Leaving the page and coming back fills its cells anew from the record.
    tap(kNext);
    EXPECT_FALSE(cellNew(0));
}

TEST_F(BestiaryTest, TheSixthMonsterPageOpensWhenTheFifthPagesKindsAreMet) {
    prepareReturningPlayer();
    // Kinds 0 to 42 are met and seen. The fifth page holds kinds 36 to 44, so kind 43, waiting on
    // the field, is what still keeps the sixth page shut.
    for (int k = 0; k < 43; ++k) store(key("key_zukan_enemy_kbn_", k), 2);
    store("key_show_enemy_kbn_0", 43);  // rank 5
    BattleScene& s = begin();

    openCategory(2);
    turnTo(4);
    EXPECT_EQ(s.unlockLabel, nullptr);
    // A locked page can still be turned to; it shows the notice in the middle cell's place. The
    // number in it is that of the page before, equal to the zero-based pageNo: 5 here, 10 on the
    // last page.
    tap(kNext);
    ASSERT_NE(s.unlockLabel, nullptr);
    EXPECT_EQ(s.unlockLabel->text(), "5完成后解锁");
    EXPECT_EQ(s.unlockLabel->position(), cell(4));
    EXPECT_EQ(s.menuPageLabel->text(), "6 / 11");
    turnTo(10);
    EXPECT_EQ(s.unlockLabel->text(), "10完成后解锁");
    EXPECT_FALSE(nextShown());
    // Two closes, from the category to the top page and on to the field, because the strikes that
    // follow have to land on the monster.
    tap(kClose);
    tap(kClose);

    // Meeting kind 43 on the field: five strikes once it has faded in.
    runSeconds(1.1);
    // The position is read anew for each strike, since each tap lets a frame pass.
    for (int strike = 0; strike < 5; ++strike) tap(battle->monsters[0].sprite->position());
    runSeconds(1.1);
    // Kind 43 enters the record as 1, met but not looked at, which the new mark checked further
    // down relies on.
    ASSERT_EQ(app.zukan_enemy_kbn[43], 1);

    openCategory(2);
    turnTo(5);
    // Kind 44 was never stored as met, yet the sixth page is open: it is not among the kinds this
    // lock waits for.
    EXPECT_EQ(s.unlockLabel, nullptr);
    // The next lock still holds, so meeting one kind opens one page and not the rest.
    tap(kNext);
    ASSERT_NE(s.unlockLabel, nullptr);
    EXPECT_EQ(s.unlockLabel->text(), "6完成后解锁");
    tap(kPrev);
    tap(kPrev);
    // The two steps back lead from pageNo 6 to 4, whose first kind is 36; 43 - 36 gives cell 7.
    EXPECT_TRUE(cellNew(7));  // kind 43
    EXPECT_EQ(s.unlockLabel, nullptr);
}

// ---- companions ----

TEST_F(BestiaryTest, WithOnlyTheAdventurerTheCompanionPageIsOneOfOne) {
    prepareReturningPlayer();
    BattleScene& s = begin();
    // Set after begin() and before the page opens, so that the page's current coin value is worked
    // out with the factor of 3.
    s.koukaGoald = 3;
    s.kouka[0][4] = 0.05f;  // at or below 0.1 a factor is left out
    openCategory(0);
    EXPECT_EQ(s.menuPageLabel->text(), " 1 / 1 ");
    EXPECT_FALSE(prevShown());
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(textAt({320, 730}), " 冒险者 ");
    EXPECT_EQ(ui->zukanPic[0]->file(), "zukan_u_1_0.png");
    EXPECT_TRUE(ui->zukanPic[0]->flipX());
    EXPECT_EQ(ui->zukanPic[1]->file(), "zukan_u_1_1.png");
    EXPECT_EQ(textAt({140, 490}), "在世界中旅行的冒险者。");
    EXPECT_EQ(textAt({140, 460}), "喜欢挑战和冒险。");

    struct Row {
        const char* label;
        std::string base;
        std::string now;
    };
    const std::string sec = "秒";
    // The base column is checked against fixed numbers, the current one against the functions the
    // game itself uses, so bonuses held at launch do not break the test. Both speeds still read 10
    // seconds here.
    const Row rows[] = {
        {"出现速度", "10" + sec, "10" + sec},
        {"体力", " 100 ", BattleScene::setCanma(recruiting::getHp(s, 0))},
        {"攻击力", " 10 ", BattleScene::setCanma(unit_attack::getDamage(s, 0))},
        {"攻击速度", "10" + sec, "10" + sec},
        {"奥义威力", " 100 ", BattleScene::setCanma(special_moves::getOugi(s, 0))},
        {"获得硬币", " 10 ", BattleScene::setCanma(app.getGoaldCnt(0) * 3)},
    };
    for (int r = 0; r < 6; ++r) {
        // Rows lie 27 apart, from 393 down to 258, well beyond the 2 points textAt() allows, so
        // one row cannot be taken for another.
        const float y = 393 - 27.0f * static_cast<float>(r);
        EXPECT_EQ(textAt({180, y}), rows[r].label);
        EXPECT_EQ(textAt({300, y}), rows[r].base) << rows[r].label;
        EXPECT_EQ(textAt({380, y}), " → ");
        EXPECT_EQ(textAt({460, y}), rows[r].now) << rows[r].label;
    }
}

TEST_F(BestiaryTest, CompanionPagesStepOverLockedClasses) {
    prepareReturningPlayer();
    // A production level above zero is what unlocks a class. Classes 0, 2 and 5 make three pages
    // with gaps between them; the other four levels start at 1, as for class 0.
    for (int c : {2, 5}) {
        store(key("key_seisan_lv_", c), 3);
        for (const char* family : {"key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            store(key(family, c), 1);
    }
    BattleScene& s = begin();
    openCategory(0);
    // pageNo holds the class itself while the label counts unlocked classes only: class 5 is shown
    // as " 3 / 3 ". The arrows follow the unlocked classes too.
    struct Step {
        engine::Vec2 button;
        int page;
        const char* label;
        bool prev, next;
    };
    for (const Step& step : {Step{kNext, 2, " 2 / 3 ", true, true}, Step{kNext, 5, " 3 / 3 ", true, false},
                             Step{kPrev, 2, " 2 / 3 ", true, true}, Step{kPrev, 0, " 1 / 3 ", false, true}}) {
        tap(step.button);
        EXPECT_EQ(s.pageNo, step.page);
        EXPECT_EQ(s.menuPageLabel->text(), step.label);
        EXPECT_EQ(textAt({320, 730}), lv_unit_str[step.page]);
        EXPECT_EQ(prevShown(), step.prev) << step.page;
        EXPECT_EQ(nextShown(), step.next) << step.page;
    }
    tap(kNext);
    // Production level 3 is faster than level 1: the current column says so.
    EXPECT_NE(textAt({460, 393}), textAt({300, 393}));
}

// ---- demon lords ----

TEST_F(BestiaryTest, DemonLordPagesReachTheLordNowFought) {
    prepareReturningPlayer();
    // Lords up to the one now fought have a page, so kind 2 gives pages 0 to 2 and no arrow onward
    // from the third.
    store("key_maou_kbn", 2);
    BattleScene& s = begin();
    openCategory(1);
    struct Page {
        const char* name;
        const char* picture;
        float scale;
        bool prev, next;
    };
    const Page pages[] = {{"魔王 艾瑞达", "maou1.png", 0.8f, false, true},
                          {"大魔王 pluto", "maou2.png", 0.65f, true, true},
                          {"双魔王 卡拉・卡尔", "maou3.png", 0.65f, true, false}};
    for (int p = 0; p < 3; ++p) {
        // The category opens on the first lord, so only the later pages need a tap.
        if (p > 0) tap(kNext);
        EXPECT_EQ(s.pageNo, p);
        EXPECT_EQ(textAt({320, 720}), pages[p].name);
        EXPECT_EQ(s.zukanPic[0]->file(), pages[p].picture);
        EXPECT_FLOAT_EQ(s.zukanPic[0]->scaleX(), pages[p].scale);
        EXPECT_EQ(prevShown(), pages[p].prev);
        EXPECT_EQ(nextShown(), pages[p].next);
    }
    // The loop ends on the third lord's page, and these texts and moves belong to it.
    EXPECT_EQ(textAt({120, 480}), "拥有强大魔力的双子魔王");
    EXPECT_EQ(textAt({320, 380}), " -技能- ");
    EXPECT_EQ(textAt({210, 350}), "爆炎");
    EXPECT_EQ(textAt({430, 290}), "冰炎乱舞");
}

TEST_F(BestiaryTest, InTimeAttackTheDemonLordCategoryShowsOnlyTheTimeLord) {
    prepareReturningPlayer();
    // In the ordinary game kind 4 would give several pages; time attack sets this aside and leaves
    // a single page without arrows.
    store("key_maou_kbn", 4);
    app.time_attack_kbn = 1;
    BattleScene& s = begin();
    s.taStarted = 1;  // the race under way, past its briefing
    openCategory(1);
    EXPECT_EQ(textAt({320, 720}), "时魔王 契约");
    EXPECT_EQ(s.zukanPic[0]->file(), "maou0.png");
    EXPECT_EQ(textAt({430, 290}), "召雷");
    EXPECT_FALSE(prevShown());
    EXPECT_FALSE(nextShown());
}

// ---- trophies ----

TEST_F(BestiaryTest, TrophyListDimsTheTrophiesNotYetEarned) {
    prepareReturningPlayer();
    store("key_jisseki_kbn_0", 1);
    store("key_jisseki_kbn_3", 1);
    store("key_jisseki_kbn_69", 1);
    BattleScene& s = begin();
    // Not among the stored trophies: it is earned while the scene starts with its first companion,
    // which is why the second row below is expected in full colour.
    ASSERT_EQ(app.jisseki_kbn[1], 1);  // the first adventurer
    openCategory(4);
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 20");
    // An unearned row is darkened to a quarter and its caption to a half, so the caption stays
    // readable on it.
    constexpr engine::Color3 kDimRow{64, 64, 64};
    constexpr engine::Color3 kDimCaption{128, 128, 128};
    // The first page's rows are trophies 0 to 4: two from the store, one from the launch.
    const bool earned[5] = {true, true, false, true, false};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.rowBg[k]->color(), earned[k] ? engine::colors::white : kDimRow) << k;
        EXPECT_EQ(s.rowLabel[k][0]->color(), earned[k] ? engine::colors::white : kDimCaption) << k;
    }
    EXPECT_EQ(s.rowLabel[0][0]->text(), " 给予魔王伤害 ");
    EXPECT_EQ(s.rowLabel[4][0]->text(), " 弓箭手参加战斗 ");
    // Rows are no buttons: a tap leaves the page as it is.
    tap(topRow(2));
    EXPECT_EQ(s.subKbn, 5);
    EXPECT_EQ(s.rowBg[2]->color(), kDimRow);

    turnTo(13);  // trophies 65 to 69
    // Row 3 of this page is trophy 68, unearned, and row 4 is 69, stored as earned. The pair shows
    // that the colours follow the trophy's number and not the row's place on the first page.
    EXPECT_EQ(s.rowLabel[3][0]->text(), " 全部咒术师LV10以上 ");
    EXPECT_EQ(s.rowLabel[3][0]->color(), kDimCaption);
    EXPECT_EQ(s.rowLabel[4][0]->text(), " 全部咒术师LV30以上 ");
    EXPECT_EQ(s.rowLabel[4][0]->color(), engine::colors::white);
    // Twenty pages of five put trophies 95 to 99 on the last one, where only the way back remains.
    turnTo(19);
    EXPECT_EQ(s.menuPageLabel->text(), "20 / 20");
    EXPECT_EQ(s.rowLabel[4][0]->text(), " 公主的奥义发动 ");
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(prevShown());
}

}  // namespace bestiary_test
}  // namespace
