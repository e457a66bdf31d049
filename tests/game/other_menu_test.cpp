// The small screens that are not about playing, played through the scene's touches: the other menu behind the
// sixth menu-bar button with its three entries, the two credit pages, the command box for the promotion wall,
// and the how-to pages with their first-run rule. Each test closes what it opens and checks that the field
// recruits again.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/credits_table.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/other_menu.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace other_menu_test {

constexpr engine::Vec2 kField{320, 700};  // open battle field, away from every button
constexpr const char* kReviewUrl = "https://store.example/review/quorvane";

// The five rows of the shared layout, top to bottom.
constexpr float kRowY[5] = {710, 596, 482, 368, 254};
constexpr float kRowX = 320;

class PagesTest : public BattleSceneFixture {
  protected:
    // A returning player on the open field, the game launched with settings that name the review page.
    BattleScene& launch() {
        prepareReturningPlayer();
        // The pack's settings with a review page of the test's own.
        std::ifstream pack(std::string(QUORVANE_ASSET_DIR) + "/settings.ini");
        std::ostringstream text;
        for (std::string line; std::getline(pack, line);)
            text << (line.rfind("url =", 0) == 0 ? std::string("url = ") + kReviewUrl : line) << "\n";
        const std::string settings = dir.path() + "/settings.ini";
        std::ofstream(settings) << text.str();
        LaunchConfig config;
        config.seed = 7;
        config.settingsFile = settings;
        config.firstScene = [] { return battle_entry::createScene(); };
        app.configure(config);
        app.applicationDidFinishLaunching();
        sceneRoot = engine.director().runningScene();
        battle = battle_entry::findField(sceneRoot);
        ui = BattleScene::find(sceneRoot);
        EXPECT_NE(ui, nullptr);
        quietField();
        battle->koukaTap = 0.5f;  // one recruit per field tap
        engine.calls().take();
        return *ui;
    }
    // A returning player, the scene built without a launch.
    BattleScene& field() {
        prepareReturningPlayer();
        BattleScene& s = startScene();
        quietField();
        battle->koukaTap = 0.5f;
        return s;
    }

    void push(engine::InputEvent::Kind kind, engine::Vec2 p) {
        engine::InputEvent e;
        e.kind = kind;
        e.touch.location = p;
        engine.director().pushEvent(e);
    }
    void tap(engine::Vec2 p) {
        push(engine::InputEvent::Kind::touchBegan, p);
        push(engine::InputEvent::Kind::touchEnded, p);
        runFrames(1);
    }
    void tapRow(int k) { tap({kRowX, kRowY[k]}); }

    // Opens the other menu with the menu bar's sixth button.
    void openOther() {
        tap(ui->menuButton[5]->position());
        engine.audio().takePlayedEffects();
        engine.calls().take();
    }

    std::vector<std::string> calls(const std::string& to) {
        std::vector<std::string> out;
        for (const auto& c : engine.calls().take())
            if (c.to == to) out.push_back(c.name + " " + c.args.dump());
        return out;
    }
    int shownCount(const std::string& text) {
        const auto texts = shownTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    std::string rowText(int k, int line) const {
        const auto& label = ui->rowLabel[k][line];
        return label ? label->text() : "<none>";
    }
    bool shown(const engine::NodePtr& n) const { return n && n->isShown(); }

    // The field answers taps again: one tap, one recruit.
    void expectFieldRecruits() {
        const int before = battle->units.battleCnt;
        tap(kField);
        EXPECT_EQ(battle->units.battleCnt, before + 1);
    }

    void expectOtherMenu() {
        BattleScene& s = *ui;
        EXPECT_EQ(s.modalKbn, 50);
        ASSERT_NE(s.menuTitle, nullptr);
        EXPECT_EQ(s.menuTitle->text(), " 其他 ");
        EXPECT_EQ(s.menuPageLabel, nullptr);
        const char* captions[5] = {"", " 写评价 ", "", " 信用卡 ", " 其他免费游戏 "};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(rowText(k, 0), captions[k]) << k;
            EXPECT_EQ(rowText(k, 1), "") << k;
            EXPECT_TRUE(shown(s.rowBg[k])) << k;
        }
        EXPECT_TRUE(shown(s.promoButton));
        EXPECT_TRUE(shown(s.closeButton));
        EXPECT_TRUE(shown(s.closeLabel));
        for (const auto& n : {engine::NodePtr(s.prevButton), engine::NodePtr(s.prevLabel),
                              engine::NodePtr(s.nextButton), engine::NodePtr(s.nextLabel)})
            EXPECT_FALSE(shown(n));
    }

    // Closed back to the field: no veil, no title, no rows, no shared buttons, no promotion button.
    void expectField() {
        BattleScene& s = *ui;
        EXPECT_EQ(s.modalKbn, 0);
        EXPECT_EQ(s.dimOverlay, nullptr);
        EXPECT_EQ(s.menuTitle, nullptr);
        EXPECT_EQ(s.menuPageLabel, nullptr);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(s.rowBg[k], nullptr);
            EXPECT_EQ(s.rowBg2[k], nullptr);
            EXPECT_EQ(s.rowLabel[k][0], nullptr);
            EXPECT_EQ(s.rowLabel[k][1], nullptr);
        }
        EXPECT_EQ(countSprites("def_bg1.png"), 0);
        EXPECT_FALSE(shown(s.promoButton));
        for (const auto& n :
             {engine::NodePtr(s.closeButton), engine::NodePtr(s.closeLabel), engine::NodePtr(s.prevButton),
              engine::NodePtr(s.prevLabel), engine::NodePtr(s.nextButton), engine::NodePtr(s.nextLabel)})
            EXPECT_FALSE(shown(n));
        EXPECT_TRUE(shown(s.menuButton[5]));
    }
};

using OtherMenuTest = PagesTest;

TEST_F(OtherMenuTest, TheSixthMenuButtonOpensThreeEntriesOnFiveRows) {
    BattleScene& s = field();
    tap(s.menuButton[5]->position());
    expectOtherMenu();
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});

    ASSERT_NE(s.dimOverlay, nullptr);
    EXPECT_EQ(s.dimOverlay->zOrder(), 2100);
    EXPECT_EQ(s.dimOverlay->opacity(), 200);
    EXPECT_EQ(s.dimOverlay->color(), engine::colors::black);
    EXPECT_EQ(s.menuTitle->position(), (engine::Vec2{320, 800}));
    EXPECT_EQ(s.menuTitle->pointSize(), 40);
    EXPECT_EQ(s.menuTitle->outlineWidth(), 6);
    EXPECT_EQ(s.menuTitle->zOrder(), 2101);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.rowBg[k]->file(), "def_bg1.png");
        EXPECT_EQ(s.rowBg[k]->position(), (engine::Vec2{kRowX, kRowY[k]}));
        EXPECT_EQ(s.rowBg[k]->zOrder(), 2101);
        EXPECT_EQ(s.rowBg2[k]->file(), "def_bg2.png");
        EXPECT_EQ(s.rowBg2[k]->position(), (engine::Vec2{kRowX, kRowY[k]}));
        EXPECT_EQ(s.rowBg2[k]->zOrder(), 2102);
        const auto& first = s.rowLabel[k][0];
        const auto& second = s.rowLabel[k][1];
        EXPECT_EQ(first->position(), (engine::Vec2{kRowX, kRowY[k]}));
        EXPECT_EQ(second->position(), (engine::Vec2{kRowX, kRowY[k] - 16}));
        EXPECT_EQ(first->pointSize(), 30);
        EXPECT_EQ(second->pointSize(), 20);
        for (const auto& label : {first, second}) {
            EXPECT_EQ(label->zOrder(), 2103);
            EXPECT_EQ(label->color(), engine::colors::white);
            EXPECT_EQ(label->outlineColor(), engine::colors::black);
            EXPECT_EQ(label->outlineWidth(), 4);
        }
    }
    // Opened again, it is rebuilt rather than stacked.
    other_menu::showEtc(s);
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    EXPECT_EQ(countSprites("def_bg2.png"), 5);
    EXPECT_EQ(shownCount(" 写评价 "), 1);
    EXPECT_EQ(shownCount(" 其他 "), 2);  // the title and the menu bar's own caption
}

// The review entry opens the store page each time and leaves the review request's answer alone.
TEST_F(OtherMenuTest, TheReviewEntryOpensTheStorePageEveryTime) {
    BattleScene& s = launch();
    ASSERT_EQ(app.settings().reviewUrl, kReviewUrl);
    openOther();
    for (int kbn : {0, 2}) {
        app.review_kbn = kbn;
        tapRow(1);
        EXPECT_EQ(calls("host"), std::vector<std::string>{std::string("onOpenURL [\"") + kReviewUrl + "\"]"});
        EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
        EXPECT_EQ(app.review_kbn, kbn);
        EXPECT_EQ(s.modalKbn, 50);
    }
    expectOtherMenu();
}

TEST_F(OtherMenuTest, TheFreeGamesEntryOpensTheKitsListOfGames) {
    BattleScene& s = launch();
    openOther();
    tapRow(4);
    EXPECT_EQ(calls("kit"), std::vector<std::string>{"openAdListView []"});
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.modalKbn, 50);
}

// The rows without an entry, the hidden page buttons and empty space do nothing.
TEST_F(OtherMenuTest, EmptyRowsHiddenButtonsAndEmptySpaceDoNothing) {
    BattleScene& s = launch();
    openOther();
    const int units = battle->units.battleCnt;
    tapRow(0);
    tapRow(2);
    tap(s.prevButton->position());
    tap(s.nextButton->position());
    tap({320, 980});
    tap({20, 500});
    EXPECT_TRUE(calls("host").empty());
    EXPECT_TRUE(calls("kit").empty());
    expectOtherMenu();
    // No recruit behind the menu.
    EXPECT_EQ(battle->units.battleCnt, units);
}

TEST_F(OtherMenuTest, CloseGoesBackToTheFieldWhichRecruitsAgain) {
    BattleScene& s = field();
    openOther();
    const int units = battle->units.battleCnt;
    tap({600, 500});  // beside the rows: the menu takes it, the field does not
    EXPECT_EQ(battle->units.battleCnt, units);
    EXPECT_TRUE(engine.audio().takePlayedEffects().empty());
    tap(s.closeButton->position());
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    expectField();
    expectFieldRecruits();
}

TEST_F(OtherMenuTest, TheTwoCreditPagesTurnAndCloseBackToTheOtherMenu) {
    BattleScene& s = field();
    openOther();
    tapRow(3);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.modalKbn, 54);
    EXPECT_EQ(s.pageNo, 0);
    ASSERT_NE(s.menuTitle, nullptr);
    EXPECT_EQ(s.menuTitle->text(), " 信用卡 ");
    EXPECT_EQ(s.menuTitle->position(), (engine::Vec2{320, 800}));
    EXPECT_EQ(s.menuTitle->outlineWidth(), 6);
    ASSERT_NE(s.menuPageLabel, nullptr);
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 2");
    EXPECT_EQ(s.menuPageLabel->position(), (engine::Vec2{520, 800}));
    EXPECT_EQ(s.menuPageLabel->pointSize(), 30);
    EXPECT_EQ(s.menuPageLabel->outlineWidth(), 4);
    EXPECT_EQ(s.menuPageLabel->zOrder(), 2101);
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    EXPECT_EQ(shownCount(" 写评价 "), 0);
    EXPECT_NE(s.dimOverlay, nullptr);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(shown(s.rowBg[k]));
        EXPECT_EQ(rowText(k, 0), std::string(" ") + tables::credits[k].name + " ");
        EXPECT_EQ(rowText(k, 1), std::string(" ") + tables::credits[k].link + " ");
        EXPECT_EQ(s.rowLabel[k][0]->position(), (engine::Vec2{kRowX, kRowY[k] + 12}));
        EXPECT_EQ(s.rowLabel[k][1]->position(), (engine::Vec2{kRowX, kRowY[k] - 18}));
    }
    EXPECT_EQ(rowText(0, 0), " Quorvane team ");
    EXPECT_FALSE(shown(s.prevButton));
    EXPECT_FALSE(shown(s.prevLabel));
    EXPECT_TRUE(shown(s.nextButton));
    EXPECT_TRUE(shown(s.nextLabel));
    EXPECT_TRUE(shown(s.closeButton));
    EXPECT_TRUE(shown(s.promoButton));

    // The rows are no buttons here, and the hidden previous button does nothing.
    tapRow(1);
    tap(s.prevButton->position());
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_TRUE(calls("host").empty());

    tap(s.nextButton->position());
    EXPECT_EQ(s.pageNo, 1);
    EXPECT_EQ(s.modalKbn, 54);
    EXPECT_EQ(s.menuPageLabel->text(), "2 / 2");
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shown(s.rowBg[k]));
        EXPECT_EQ(rowText(k, 0), std::string(" ") + tables::credits[5 + k].name + " ");
        EXPECT_EQ(rowText(k, 1), std::string(" ") + tables::credits[5 + k].link + " ");
    }
    for (int k = 3; k < 5; ++k) {
        EXPECT_FALSE(shown(s.rowBg[k]));
        EXPECT_FALSE(shown(s.rowBg2[k]));
        EXPECT_FALSE(shown(s.rowLabel[k][0]));
        EXPECT_FALSE(shown(s.rowLabel[k][1]));
    }
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    EXPECT_TRUE(shown(s.prevButton));
    EXPECT_TRUE(shown(s.prevLabel));
    EXPECT_FALSE(shown(s.nextButton));
    EXPECT_FALSE(shown(s.nextLabel));
    EXPECT_TRUE(shown(s.closeButton));
    tap(s.nextButton->position());  // hidden on the last page
    EXPECT_EQ(s.pageNo, 1);

    tap(s.prevButton->position());
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_EQ(s.menuPageLabel->text(), "1 / 2");
    EXPECT_TRUE(shown(s.rowBg[4]));
    engine.audio().takePlayedEffects();

    // Closing either page returns to the other menu, not to the field.
    tap(s.closeButton->position());
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    expectOtherMenu();
    EXPECT_EQ(countSprites("def_bg1.png"), 5);
    tapRow(3);
    tap(s.nextButton->position());
    tap(s.closeButton->position());
    expectOtherMenu();
    EXPECT_NE(s.dimOverlay, nullptr);

    tap(s.closeButton->position());
    expectField();
    expectFieldRecruits();
}

TEST_F(OtherMenuTest, TheEightCreditEntriesAreNamesWithTheirLinks) {
    ASSERT_EQ(tables::credits.size(), 8u);
    for (const auto& c : tables::credits) {
        EXPECT_NE(std::string(c.name), "");
        EXPECT_NE(std::string(c.link), "");
    }
    for (int k = 1; k < 8; ++k) EXPECT_EQ(std::string(tables::credits[k].link).rfind("https://", 0), 0u) << k;
}

// Touch-begin and touch-move grey the row plate or shared button under the finger; the lift acts.
TEST_F(OtherMenuTest, TheFingerGreysWhatItIsOnInTheMenuAndOnTheCredits) {
    BattleScene& s = field();
    openOther();
    const engine::Color3 grey = engine::colors::gray;
    const engine::Color3 white = engine::colors::white;
    push(engine::InputEvent::Kind::touchBegan, {kRowX, kRowY[3]});
    runFrames(1);
    EXPECT_EQ(s.rowBg[3]->color(), grey);
    EXPECT_EQ(s.rowBg[1]->color(), white);
    push(engine::InputEvent::Kind::touchMoved, {kRowX, kRowY[1]});
    runFrames(1);
    EXPECT_EQ(s.rowBg[3]->color(), white);
    EXPECT_EQ(s.rowBg[1]->color(), grey);
    push(engine::InputEvent::Kind::touchMoved, s.closeButton->position());
    runFrames(1);
    EXPECT_EQ(s.rowBg[1]->color(), white);
    EXPECT_EQ(s.closeButton->color(), grey);
    push(engine::InputEvent::Kind::touchMoved, s.promoButton->position());
    runFrames(1);
    EXPECT_EQ(s.closeButton->color(), white);
    EXPECT_EQ(s.promoButton->color(), grey);
    push(engine::InputEvent::Kind::touchMoved, {kRowX, kRowY[3]});
    push(engine::InputEvent::Kind::touchEnded, {kRowX, kRowY[3]});
    runFrames(1);
    EXPECT_EQ(s.modalKbn, 54);  // the credits opened on the lift

    push(engine::InputEvent::Kind::touchBegan, s.nextButton->position());
    runFrames(1);
    EXPECT_EQ(s.nextButton->color(), grey);
    push(engine::InputEvent::Kind::touchMoved, s.closeButton->position());
    runFrames(1);
    EXPECT_EQ(s.nextButton->color(), white);
    EXPECT_EQ(s.closeButton->color(), grey);
    push(engine::InputEvent::Kind::touchEnded, s.closeButton->position());
    runFrames(1);
    EXPECT_EQ(s.closeButton->color(), white);
    EXPECT_EQ(s.modalKbn, 50);
}

// The command box: the engine's native message box, which the host takes as its order to show the
// outside ad network's wall; the field's game button asks for the same box.
TEST_F(OtherMenuTest, TheGameButtonAsksTheHostForThePromotionWall) {
    BattleScene& s = field();
    engine.calls().take();
    other_menu::showAdcrops();
    const std::string box = "messageBox [\"adcrops@adcrops表示\",\"command\"]";
    EXPECT_EQ(calls("host"), std::vector<std::string>{box});

    const int before = battle->units.battleCnt;
    tap(s.gameButton->position());
    EXPECT_EQ(calls("host"), std::vector<std::string>{box});
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(battle->units.battleCnt, before);
    EXPECT_EQ(s.modalKbn, 0);
    expectFieldRecruits();
}

// ---- how-to pages ----

using HowToTest = PagesTest;

// On a first run the pages can only be left from the third one, and leaving starts the battle.
TEST_F(HowToTest, AFirstRunLeavesOnlyFromTheThirdPageIntoTheBattle) {
    BattleScene& s = startScene();
    ASSERT_EQ(app.init_kbn, 0);
    ASSERT_EQ(app.first_mess_kbn, 1);
    tap(s.messBg->position());
    tap(s.messBg->position());
    EXPECT_EQ(app.first_mess_kbn, 0);
    EXPECT_EQ(s.modalKbn, 300);
    EXPECT_EQ(s.pageNo, 0);

    ASSERT_NE(s.howtoPic, nullptr);
    EXPECT_EQ(s.howtoPic->file(), "howto1.png");
    EXPECT_EQ(s.howtoPic->position(), (engine::Vec2{320, 540}));
    EXPECT_EQ(s.howtoPic->zOrder(), 2101);
    ASSERT_NE(s.dimOverlay, nullptr);
    EXPECT_EQ(s.dimOverlay->zOrder(), 2100);
    EXPECT_EQ(s.dimOverlay->opacity(), 200);
    EXPECT_FALSE(shown(s.prevButton));
    EXPECT_FALSE(shown(s.prevLabel));
    EXPECT_TRUE(shown(s.nextButton));
    EXPECT_TRUE(shown(s.nextLabel));
    EXPECT_FALSE(shown(s.closeButton));
    EXPECT_FALSE(shown(s.closeLabel));

    tap(s.closeButton->position());  // held back: nothing happens
    EXPECT_EQ(s.modalKbn, 300);
    EXPECT_EQ(app.init_kbn, 0);

    tap(s.nextButton->position());
    EXPECT_EQ(s.pageNo, 1);
    EXPECT_EQ(s.howtoPic->file(), "howto2.png");
    EXPECT_TRUE(shown(s.prevButton));
    EXPECT_TRUE(shown(s.nextButton));
    EXPECT_FALSE(shown(s.closeButton));
    tap(s.closeButton->position());
    EXPECT_EQ(s.modalKbn, 300);

    tap(s.prevButton->position());
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_EQ(s.howtoPic->file(), "howto1.png");
    tap(s.nextButton->position());
    tap(s.nextButton->position());
    EXPECT_EQ(s.pageNo, 2);
    EXPECT_EQ(s.howtoPic->file(), "howto3.png");
    EXPECT_TRUE(shown(s.prevButton));
    EXPECT_FALSE(shown(s.nextButton));
    EXPECT_FALSE(shown(s.nextLabel));
    EXPECT_TRUE(shown(s.closeButton));
    EXPECT_TRUE(shown(s.closeLabel));
    tap(s.nextButton->position());  // hidden on the last page
    EXPECT_EQ(s.pageNo, 2);
    // One picture and one veil, however often the pages turned.
    EXPECT_EQ(countSprites("howto1.png") + countSprites("howto2.png") + countSprites("howto3.png"), 1);

    engine.audio().takePlayedEffects();
    tap(s.closeButton->position());
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.modalKbn, 0);
    EXPECT_EQ(s.pageNo, 0);
    EXPECT_EQ(s.subKbn, 0);
    EXPECT_EQ(s.howtoPic, nullptr);
    EXPECT_EQ(s.dimOverlay, nullptr);
    EXPECT_EQ(countSprites("howto3.png"), 0);
    EXPECT_FALSE(shown(s.closeButton));
    EXPECT_FALSE(shown(s.prevButton));
    // The battle started: the flag is kept at once and the music plays.
    EXPECT_EQ(app.init_kbn, 1);
    EXPECT_EQ(engine.store().getInteger("key_init_kbn"), 1);
    EXPECT_EQ(engine.audio().music().file, "bgm_1.mp3");
}

// Opened later from the field's button, the how-to closes from any page and starts nothing.
TEST_F(HowToTest, FromTheFieldButtonItClosesOnAnyPageAndStartsNothing) {
    BattleScene& s = field();
    for (int page = 0; page < 3; ++page) {
        tap(s.howtoButton->position());
        EXPECT_EQ(s.modalKbn, 300);
        EXPECT_EQ(s.pageNo, 0);
        for (int k = 0; k < page; ++k) tap(s.nextButton->position());
        EXPECT_EQ(s.pageNo, page);
        EXPECT_EQ(s.howtoPic->file(), "howto" + std::to_string(page + 1) + ".png");
        EXPECT_TRUE(shown(s.closeButton));
        EXPECT_TRUE(shown(s.closeLabel));
        EXPECT_EQ(shown(s.prevButton), page > 0);
        EXPECT_EQ(shown(s.nextButton), page < 2);

        app.last_ksk_time = 12345;  // battleStart would set it to now
        engine.audio().stopMusic();
        tap(s.closeButton->position());
        EXPECT_EQ(s.modalKbn, 0);
        EXPECT_EQ(s.pageNo, 0);
        EXPECT_EQ(s.howtoPic, nullptr);
        EXPECT_EQ(s.dimOverlay, nullptr);
        EXPECT_EQ(app.last_ksk_time, 12345);
        EXPECT_FALSE(engine.audio().music().playing);
        expectFieldRecruits();
    }
}

TEST_F(HowToTest, TheFingerGreysThePageButtonItIsOn) {
    BattleScene& s = field();
    tap(s.howtoButton->position());
    tap(s.nextButton->position());
    push(engine::InputEvent::Kind::touchBegan, s.prevButton->position());
    runFrames(1);
    EXPECT_EQ(s.prevButton->color(), engine::colors::gray);
    EXPECT_EQ(s.nextButton->color(), engine::colors::white);
    push(engine::InputEvent::Kind::touchMoved, s.nextButton->position());
    runFrames(1);
    EXPECT_EQ(s.prevButton->color(), engine::colors::white);
    EXPECT_EQ(s.nextButton->color(), engine::colors::gray);
    push(engine::InputEvent::Kind::touchEnded, s.nextButton->position());
    runFrames(1);
    EXPECT_EQ(s.nextButton->color(), engine::colors::white);
    EXPECT_EQ(s.pageNo, 2);
}

}  // namespace other_menu_test
}  // namespace
