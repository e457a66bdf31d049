// The items menu and the ticket exchange: the rules checked against the game's seeded generator,
// then the menu as a player meets it — opened from the menu bar, rows tapped, chests watched open,
// closed back to the list — checked on the rows, the counters, the record and the multipliers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_dump.hpp"
#include "data/items_table.hpp"
#include "engine/random.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/item_exchange.hpp"
#include "menus/item_pictures.hpp"
#include "menus/screen_states.hpp"
#include "menus/skills_menu.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace items_menu_test {

using item_exchange::Won;

// An item number packs three parts as 9 * class + 3 * group + tier. The tier, item % 3, picks the
// factor here, and the group, (item % 9) / 3, picks the column below. Item 50 is 45 + 3 + 2: class
// 5, group 1, tier 2, so it multiplies column 1 of class 5 by 1.3.
constexpr float kTierFactor[3] = {1.1f, 1.2f, 1.3f};
// Power, health and coins per fallen unit: their columns of the multiplier table.
constexpr int kTargetColumn[3] = {2, 1, 4};

// Writes every slot, so whatever was owned before is gone: 0 clears the collection and 108 fills
// it. Owned items get 2, already looked at, which lets the tests tell them from a freshly won
// item, marked 1.
void ownFirst(GameApp& app, int n) {
    for (int i = 0; i < tables::kItemCount; ++i) app.item_kbn[i] = i < n ? 2 : 0;
}

// ---- the rules ----

class ItemExchangeRulesTest : public ::testing::Test {
  protected:
    // Declared before the app, so it is built first and destroyed last, and an engine exists for
    // the app's whole life.
    engine::Engine engine{1'700'000'000};
    GameApp app;
};

TEST_F(ItemExchangeRulesTest, CollectionRateIsTruncatedPercent) {
    struct Row {
        int owned, rate;
    };
    // The rate is owned * 100 / 108 with the fraction dropped: 2 items give 1.85, so 1, and 107
    // give 99.07, so 99. A full 100 can therefore only mean that nothing is missing.
    for (const Row r :
         {Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{27, 25}, Row{54, 50}, Row{107, 99}, Row{108, 100}}) {
        ownFirst(app, r.owned);
        EXPECT_EQ(item_exchange::collectionRate(app), r.rate) << r.owned;
        EXPECT_EQ(item_exchange::itemsNotOwned(app), 108 - r.owned);
    }
    // Owned but not yet looked at counts as owned.
    app.item_kbn[107] = 1;
    // The loop ended with all 108 owned, so only the mark of the last item has changed from 2 to
    // 1.
    EXPECT_EQ(item_exchange::collectionRate(app), 100);
}

TEST_F(ItemExchangeRulesTest, DrawsOfferedByTicketsAndItemsLeft) {
    struct Row {
        std::int32_t tickets;
        int draws;
    };
    // Five tickets pay for one draw, the remainder is left over and ten draws are the most at
    // once: 49 give 9, while 50 and 60 both give 10. A negative count must give none, and a huge
    // one must stay at the limit.
    for (const Row r : {Row{0, 0}, Row{4, 0}, Row{5, 1}, Row{9, 1}, Row{10, 2}, Row{49, 9}, Row{50, 10},
                        Row{60, 10}, Row{2'000'000'000, 10}, Row{-5, 0}})
        EXPECT_EQ(item_exchange::normalDraws(r.tickets), r.draws) << r.tickets;
    // Special draws have a third limit, the items still missing, and the smallest wins. 100
    // tickets would pay for 20, the cap makes that 10, and three missing items make it 3. With 14
    // tickets the payment decides: 2.
    EXPECT_EQ(item_exchange::specialDraws(100, 3), 3);
    EXPECT_EQ(item_exchange::specialDraws(100, 1), 1);
    EXPECT_EQ(item_exchange::specialDraws(100, 0), 0);
    EXPECT_EQ(item_exchange::specialDraws(100, 108), 10);
    EXPECT_EQ(item_exchange::specialDraws(14, 108), 2);
}

TEST_F(ItemExchangeRulesTest, NormalDrawIsClassThenGroupThenTierRoll) {
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random game;
        game.seed(seed);
        // The copy starts in the same state as the generator under test, so it hands out the same
        // numbers and the expected item can be worked out beside the real draw.
        engine::Random mirror = game;
        // The three numbers are taken in separate statements because their order is part of the
        // rule. Swapping class, group and tier would give other items for the same seed.
        const int c = static_cast<int>(mirror.uniform() * 12);
        const int g = static_cast<int>(mirror.uniform() * 3);
        const int p = static_cast<int>(mirror.uniform() * 100);
        // Of the hundred values of p, 0 gives tier 2, 1 to 5 give tier 1 and the other 94 give
        // tier 0. The highest item is then 9 * 11 + 3 * 2 + 2 = 107.
        const int tier = p < 1 ? 2 : p < 6 ? 1 : 0;
        EXPECT_EQ(item_exchange::drawNormal(game), 9 * c + 3 * g + tier) << seed;
        // Equal states show that a draw uses up exactly three numbers. One more or one fewer would
        // shift every later result of a seeded game.
        EXPECT_EQ(game.state(), mirror.state()) << "three numbers a draw, seed " << seed;
    }
}

TEST_F(ItemExchangeRulesTest, NormalDrawsReachEveryItemWithTheTierOdds) {
    engine::Random random;
    random.seed(11);
    // Enough for the rarest items: each of the 36 tier 2 items has a chance of 0.01 / 36, which
    // makes about 56 hits. The fixed seed keeps the outcome the same from run to run.
    constexpr int kDraws = 200'000;
    std::array<int, 108> hits{};
    std::array<int, 3> tiers{};
    for (int d = 0; d < kDraws; ++d) {
        const int item = item_exchange::drawNormal(random);
        // These two stop the test instead of just reporting, because the item is used as an array
        // index right after.
        ASSERT_GE(item, 0);
        ASSERT_LT(item, 108);
        ++hits[item];
        ++tiers[item % 3];
    }
    for (int i = 0; i < 108; ++i) EXPECT_GT(hits[i], 0) << i;
    EXPECT_NEAR(tiers[0] / double{kDraws}, 0.94, 0.005);
    EXPECT_NEAR(tiers[1] / double{kDraws}, 0.05, 0.003);
    EXPECT_NEAR(tiers[2] / double{kDraws}, 0.01, 0.0015);
}

TEST_F(ItemExchangeRulesTest, SpecialDrawsTakeFromTheItemsLeftInAscendingOrder) {
    ownFirst(app, 108);
    const std::vector<int> missing = {3, 50, 99, 107};
    for (int i : missing) app.item_kbn[i] = 0;
    app.ticket2_cnt = 100;
    app.ticket_cnt = 7;

    engine::Random game;
    game.seed(5);
    engine::Random mirror = game;
    std::vector<int> left = missing;
    std::vector<int> expected;
    while (!left.empty()) {
        // The random number picks a position in the list of what is left, not an item number. With
        // {3, 50, 99, 107} a value of 0.6 gives position 2, item 99, and the next draw picks from
        // {3, 50, 107}. Erasing keeps the list ascending, which the expected results depend on.
        const auto at = left.begin() + static_cast<int>(mirror.uniform() * static_cast<double>(left.size()));
        expected.push_back(*at);
        left.erase(at);
    }

    const std::vector<Won> won = item_exchange::exchange(app, item_exchange::kManyNewItems, game);
    ASSERT_EQ(won.size(), 4u);  // four left, although the tickets pay for ten
    for (std::size_t k = 0; k < won.size(); ++k) {
        EXPECT_EQ(won[k].item, expected[k]) << k;
        EXPECT_TRUE(won[k].isNew);
        EXPECT_EQ(app.item_kbn[won[k].item], 1);
    }
    // Only the draws made are charged: four at five tickets each, although 100 tickets would have
    // paid for the full ten. The normal tickets stay untouched.
    EXPECT_EQ(app.ticket2_cnt, 80);
    EXPECT_EQ(app.ticket_cnt, 7);
    EXPECT_EQ(item_exchange::collectionRate(app), 100);

    // Nothing left: the special rows give and take nothing.
    EXPECT_TRUE(item_exchange::exchange(app, item_exchange::kOneNewItem, game).empty());
    EXPECT_EQ(app.ticket2_cnt, 80);
}

TEST_F(ItemExchangeRulesTest, NormalDrawOfAnOwnedItemIsLost) {
    ownFirst(app, 108);
    // One item is marked new among 107 looked-at ones, so the comparison of the whole table covers
    // both marks.
    app.item_kbn[40] = 1;
    app.ticket_cnt = 14;
    engine::Random random;
    random.seed(3);
    const auto before = app.item_kbn;
    const std::vector<Won> won = item_exchange::exchange(app, item_exchange::kManyDraws, random);
    ASSERT_EQ(won.size(), 2u);
    for (const Won& w : won) EXPECT_FALSE(w.isNew);
    // 14 tickets pay for two draws, so 10 are gone even though neither draw won anything new.
    EXPECT_EQ(app.ticket_cnt, 4);
    // A looked-at item stays looked at, a new one stays new.
    EXPECT_EQ(app.item_kbn, before);

    // Four tickets left pay for nothing.
    EXPECT_TRUE(item_exchange::exchange(app, item_exchange::kOneDraw, random).empty());
    EXPECT_EQ(app.ticket_cnt, 4);
    EXPECT_TRUE(item_exchange::exchange(app, 0, random).empty());
}

TEST(ItemPicturesTest, NumberPicksSheetAndCell) {
    struct Row {
        int fileNo;
        const char* sheet;
        engine::Rect cell;
    };
    // Numbers 1000 to 1999 are on icon_set.png and the others tried here on icon_set2.png. The
    // last three digits count cells of 24 pixels in rows of sixteen: for 2294, 294 = 18 * 16 + 6,
    // so the cell starts at x 6 * 24 = 144 and y 18 * 24 = 432.
    for (const Row& r :
         {Row{1000, "icon_set.png", {0, 0, 24, 24}}, Row{1999, "icon_set.png", {24 * 7, 24 * 62, 24, 24}},
          Row{999, "icon_set2.png", {24 * 7, 24 * 62, 24, 24}}, Row{2032, "icon_set2.png", {0, 48, 24, 24}},
          Row{2294, "icon_set2.png", {144, 432, 24, 24}}, Row{2017, "icon_set2.png", {24, 24, 24, 24}}}) {
        EXPECT_EQ(item_pictures::sheet(r.fileNo), r.sheet) << r.fileNo;
        EXPECT_EQ(item_pictures::cell(r.fileNo), r.cell) << r.fileNo;
    }
    EXPECT_EQ(item_pictures::cellOfItem(107), item_pictures::cell(2294));
    EXPECT_EQ(item_pictures::sheetOfItem(0), "icon_set2.png");
}

// ---- the menu on the battle scene ----

constexpr engine::Vec2 kClose{320, 130};
// Row centres run downwards from y 700 in steps of 140: 700, 560, 420 and 280. The layout test
// checks the real rows against this, and the other tests tap by it.
engine::Vec2 rowAt(int r) {
    return {320, 700 - 140.0f * static_cast<float>(r)};
}

class ItemsMenuTest : public BattleSceneFixture {
  protected:
    // A returning player with these tickets and the first `owned` items, the field quiet, the
    // items menu opened from the menu bar.
    BattleScene& openMenu(std::int32_t tickets, std::int32_t specialTickets, int owned = 0) {
        prepareReturningPlayer();
        BattleScene& s = startScene();
        quietField();
        s.hideMessage();
        // Tickets and items have to be set before the tap, because the list is drawn from them
        // when it opens and does not follow later changes.
        app.ticket_cnt = tickets;
        app.ticket2_cnt = specialTickets;
        ownFirst(app, owned);
        tap(s.menuButton[2]->position());
        // An ASSERT cannot be used in a function that returns a value, so a menu that fails to
        // open is only reported here and the test goes on.
        EXPECT_EQ(s.modalKbn, screen_state::items);
        // Empties the record of played sounds, so that a test sees only those made after the menu
        // opened.
        engine.audio().takePlayedEffects();
        return s;
    }

    // Only queues the event. The caller has to run a frame before looking at the result, as tap()
    // does after queuing both of its events.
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

    // A row that has no cover at all counts as open, the same as one whose cover is hidden.
    bool covered(int r) const { return ui->itemRowCover[r] && ui->itemRowCover[r]->isVisible(); }
    std::string line(int r, int l) const {
        return ui->itemRowLabel[r][l] ? ui->itemRowLabel[r][l]->text() : "<none>";
    }
    // Counts the chests that exist, shown or not, since they are laid out hidden as soon as the
    // exchange starts. The "NEW" labels below count only once they are shown.
    int chests() const {
        int n = 0;
        for (const auto& c : ui->getChest) n += c != nullptr;
        return n;
    }
    int newLabels() const {
        int n = 0;
        for (const auto& l : ui->getNew) n += l != nullptr && l->isShown();
        return n;
    }
    std::vector<int> ownedItems() const {
        std::vector<int> out;
        for (int i = 0; i < 108; ++i)
            if (app.item_kbn[i] != 0) out.push_back(i);
        return out;
    }
    // Counts the dimming sprites at both heights used, 2100 for the list and 2200 for the
    // exchange, so one left behind on the way back would be noticed.
    int veils() {
        int n = 0;
        for (const auto& node : sceneNodes()) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
            if (sprite && sprite->file() == "dot_white.png" &&
                (sprite->zOrder() == 2100 || sprite->zOrder() == 2200))
                ++n;
        }
        return n;
    }
    // Lets an exchange play out until its close button is back.
    void finishExchange() {
        // The limit of 720 frames is twelve seconds at 60 frames a second, well over the 8.4 s
        // that ten chests take, and it keeps the loop from running for ever if the button never
        // returns.
        for (int f = 0; f < 60 * 12 && !ui->closeButton->isShown(); ++f) runFrames(1);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(ui->closeButton->isShown());
    }
};

TEST_F(ItemsMenuTest, ListLayoutCountersAndButtons) {
    // The numbers are chosen to leave remainders: 12 tickets pay for two draws costing 10, 7
    // special ones for a single draw costing 5, and 54 of 108 items are exactly 50%.
    BattleScene& s = openMenu(12, 7, 54);
    EXPECT_EQ(s.subKbn, 0);
    EXPECT_EQ(s.menuTitle->text(), "道具");
    EXPECT_EQ(s.dimOverlay->zOrder(), 2100);
    EXPECT_EQ(s.ticketLabel->text(), " 兑换券:12枚 ");
    EXPECT_EQ(s.ticket2Label->text(), " 特别兑换券:7枚 ");
    EXPECT_EQ(s.collectLabel->text(), " 收集率:50% ");
    struct Counter {
        engine::LabelPtr label;
        engine::Vec2 at;
    };
    for (const Counter& c : {Counter{s.ticketLabel, {410, 836}}, Counter{s.ticket2Label, {410, 796}},
                             Counter{s.collectLabel, {24, 796}}}) {
        EXPECT_EQ(c.label->position(), c.at);
        EXPECT_EQ(c.label->anchor(), (engine::Vec2{0, 0.5f}));
        EXPECT_EQ(c.label->pointSize(), 22);
    }
    const char* mains[] = {"兑换道具", "兑换道具2回", "兑换道具", "兑换道具1回"};
    const char* uppers[] = {"<none>", "<none>", "无重复", "无重复"};
    const char* lowers[] = {"兑换券5枚", "兑换券10枚", "特别兑换券5枚", "特别兑换券5枚"};
    for (int r = 0; r < 4; ++r) {
        const engine::Vec2 at = rowAt(r);
        EXPECT_EQ(s.itemRow[r]->file(), "item_menu_bg.png");
        EXPECT_EQ(s.itemRow[r]->position(), at);
        EXPECT_EQ(s.itemRowCover[r]->position(), at);
        // The cover must be as large as the row's picture on screen, whatever scale it reaches
        // that size with.
        EXPECT_EQ(s.itemRowCover[r]->boundingBox().size, s.itemRow[r]->contentSize());
        EXPECT_EQ(line(r, 0), mains[r]);
        EXPECT_EQ(line(r, 1), uppers[r]);
        EXPECT_EQ(line(r, 2), lowers[r]);
        EXPECT_EQ(s.itemRowLabel[r][0]->position(), at);
        EXPECT_EQ(s.itemRowLabel[r][2]->position(), (engine::Vec2{at.x, at.y - 34}));
        // Only the two special rows have this upper line, so its label is null for the first two.
        if (s.itemRowLabel[r][1]) {
            EXPECT_EQ(s.itemRowLabel[r][1]->position(), (engine::Vec2{at.x, at.y + 34}));
        }
        const engine::Color3 outline = r < 2 ? engine::colors::black : engine::Color3{255, 0, 0};
        EXPECT_EQ(s.itemRowLabel[r][0]->outlineColor(), outline) << r;
        EXPECT_EQ(s.itemRowLabel[r][2]->outlineColor(), outline) << r;
    }
    EXPECT_TRUE(s.closeButton->isShown());
    EXPECT_TRUE(s.closeLabel->isShown());
    EXPECT_FALSE(s.prevButton->isShown());
    EXPECT_FALSE(s.nextButton->isShown());
    EXPECT_FALSE(s.promoButton->isShown());
}

struct ListCase {
    const char* name;
    std::int32_t tickets, specialTickets;
    int owned;
    std::array<bool, 4> covers;
    const char* row1Main;
    const char* row1Lower;
    const char* row3Main;
    const char* row3Lower;
    const char* rate;
    // GoogleTest finds this function through the type and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class ItemsListTest : public ItemsMenuTest, public ::testing::WithParamInterface<ListCase> {};

// The cases sit on the limits. Rows 1 and 3 need at least two draws, so nine_tickets covers row 1
// although its text offers one draw. special_one_left has tickets for ten, yet one missing item
// leaves only row 2 open. special_three_left offers three draws for 15 tickets, and 105 of 108
// items give 97%.
INSTANTIATE_TEST_SUITE_P(Tickets, ItemsListTest,
                         ::testing::Values(ListCase{"four_tickets",
                                                    4,
                                                    0,
                                                    0,
                                                    {true, true, true, true},
                                                    "兑换道具0回",
                                                    "兑换券0枚",
                                                    "兑换道具0回",
                                                    "特别兑换券0枚",
                                                    " 收集率:0% "},
                                           ListCase{"nine_tickets",
                                                    9,
                                                    0,
                                                    0,
                                                    {false, true, true, true},
                                                    "兑换道具1回",
                                                    "兑换券5枚",
                                                    "兑换道具0回",
                                                    "特别兑换券0枚",
                                                    " 收集率:0% "},
                                           ListCase{"ten_tickets",
                                                    10,
                                                    0,
                                                    1,
                                                    {false, false, true, true},
                                                    "兑换道具2回",
                                                    "兑换券10枚",
                                                    "兑换道具0回",
                                                    "特别兑换券0枚",
                                                    " 收集率:0% "},
                                           ListCase{"sixty_tickets",
                                                    60,
                                                    0,
                                                    0,
                                                    {false, false, true, true},
                                                    "兑换道具10回",
                                                    "兑换券50枚",
                                                    "兑换道具0回",
                                                    "特别兑换券0枚",
                                                    " 收集率:0% "},
                                           ListCase{"nine_special",
                                                    0,
                                                    9,
                                                    0,
                                                    {true, true, false, true},
                                                    "兑换道具0回",
                                                    "兑换券0枚",
                                                    "兑换道具1回",
                                                    "特别兑换券5枚",
                                                    " 收集率:0% "},
                                           ListCase{"special_three_left",
                                                    0,
                                                    100,
                                                    105,
                                                    {true, true, false, false},
                                                    "兑换道具0回",
                                                    "兑换券0枚",
                                                    "兑换道具3回",
                                                    "特别兑换券15枚",
                                                    " 收集率:97% "},
                                           ListCase{"special_one_left",
                                                    0,
                                                    100,
                                                    107,
                                                    {true, true, false, true},
                                                    "兑换道具0回",
                                                    "兑换券0枚",
                                                    "兑换道具1回",
                                                    "特别兑换券5枚",
                                                    " 收集率:99% "},
                                           ListCase{"all_owned",
                                                    10,
                                                    100,
                                                    108,
                                                    {false, false, true, true},
                                                    "兑换道具2回",
                                                    "兑换券10枚",
                                                    "兑换道具0回",
                                                    "特别兑换券0枚",
                                                    " 收集率:100% "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ItemsListTest, RowsOfferWhatTheTicketsPayFor) {
    const ListCase& c = GetParam();
    openMenu(c.tickets, c.specialTickets, c.owned);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(covered(r), c.covers[r]) << "row " << r;
    EXPECT_EQ(line(1, 0), c.row1Main);
    EXPECT_EQ(line(1, 2), c.row1Lower);
    EXPECT_EQ(line(3, 0), c.row3Main);
    EXPECT_EQ(line(3, 2), c.row3Lower);
    EXPECT_EQ(ui->collectLabel->text(), c.rate);

    // A covered row takes no tap, and makes no sound.
    for (int r = 0; r < 4; ++r) {
        // Open rows are skipped, since tapping one would start an exchange and spend the tickets
        // that are checked below.
        if (!c.covers[r]) continue;
        tap(rowAt(r));
        EXPECT_EQ(ui->subKbn, 0) << r;
    }
    EXPECT_EQ(app.ticket_cnt, c.tickets);
    EXPECT_EQ(app.ticket2_cnt, c.specialTickets);
    EXPECT_EQ(static_cast<int>(ownedItems().size()), c.owned);
    EXPECT_EQ(chests(), 0);
    EXPECT_TRUE(engine.audio().takePlayedEffects().empty());
}

// Follows one exchange from tap to closing. Tickets and ownership are settled at the tap, and the
// chests afterwards only show a result that is already fixed.
TEST_F(ItemsMenuTest, FiveTicketsPlayOneChestAndTheListComesBackRefreshed) {
    BattleScene& s = openMenu(5, 0);
    ASSERT_FALSE(covered(0));
    tap(rowAt(0));
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.subKbn, 1);
    EXPECT_EQ(s.modalKbn, screen_state::items);
    EXPECT_EQ(app.ticket_cnt, 0);
    EXPECT_EQ(s.ticketLabel->text(), " 兑换券:0枚 ");
    EXPECT_EQ(s.menuTitle->text(), " 兑换道具 ");
    // The veil rises from 2100 to 2200 for the exchange, so the title has to go one above it to
    // stay readable.
    EXPECT_EQ(s.menuTitle->zOrder(), 2201);
    EXPECT_EQ(s.dimOverlay->zOrder(), 2200);
    EXPECT_FALSE(s.closeButton->isShown());
    EXPECT_FALSE(s.closeLabel->isShown());
    // Owned at once, before any chest opens.
    const std::vector<int> owned = ownedItems();
    ASSERT_EQ(owned.size(), 1u);
    const int item = owned[0];
    EXPECT_EQ(app.item_kbn[item], 1);

    ASSERT_EQ(chests(), 1);
    // The handle is kept through the whole animation, because the chest and the won item's picture
    // are one sprite whose file and rectangle are swapped at the reveal.
    const auto chest = s.getChest[0];
    EXPECT_EQ(chest->file(), "takarabako.png");
    EXPECT_EQ(chest->textureRect(), (engine::Rect{16, 0, 16, 16}));
    EXPECT_EQ(chest->position(), (engine::Vec2{168, 700}));
    EXPECT_EQ(chest->scaleX(), 6);
    EXPECT_EQ(chest->filter(), engine::Filter::nearest);
    EXPECT_EQ(chest->zOrder(), 2201);
    EXPECT_FALSE(chest->isVisible());

    // One chest: shown at 1.0 s, opened at 2.2 s, revealed at 2.6 s, the close button at 4.8 s.
    runSeconds(0.9);
    EXPECT_FALSE(chest->isVisible());
    runSeconds(0.2);
    EXPECT_TRUE(chest->isVisible());
    runSeconds(1.0);  // 2.1 s
    // The effect is not created until its chest opens, so its slot is still null here. After it
    // has played it is hidden but kept, and only closing the exchange clears the slot.
    EXPECT_EQ(s.getEffect[0], nullptr);
    runSeconds(0.2);  // 2.3 s
    ASSERT_NE(s.getEffect[0], nullptr);
    EXPECT_TRUE(s.getEffect[0]->isShown());
    EXPECT_EQ(s.getEffect[0]->file(), "takarabako_effect.png");
    EXPECT_EQ(s.getEffect[0]->position(), (engine::Vec2{168, 768}));
    EXPECT_EQ(s.getEffect[0]->scaleX(), 4);
    EXPECT_EQ(s.getEffect[0]->zOrder(), 2203);
    EXPECT_EQ(chest->file(), "takarabako.png");
    runSeconds(0.4);  // 2.7 s
    EXPECT_EQ(chest->file(), item_pictures::sheetOfItem(item));
    EXPECT_EQ(chest->textureRect(), item_pictures::cellOfItem(item));
    ASSERT_NE(s.getNew[0], nullptr);
    EXPECT_EQ(s.getNew[0]->text(), "NEW");
    // The label sits up and to the left of the chest, 32 points each way from its centre at 168,
    // 700.
    EXPECT_EQ(s.getNew[0]->position(), (engine::Vec2{136, 732}));
    EXPECT_EQ(s.getNew[0]->outlineColor(), (engine::Color3{255, 0, 0}));
    EXPECT_EQ(s.getNew[0]->zOrder(), 2202);
    runSeconds(0.6);  // 3.3 s: the eight frames have played
    EXPECT_FALSE(s.getEffect[0]->isShown());

    // Until the close button is back, a tap on its place does nothing.
    runSeconds(1.4);  // 4.7 s
    EXPECT_FALSE(s.closeButton->isShown());
    tap(kClose);
    EXPECT_EQ(s.subKbn, 1);
    EXPECT_EQ(chests(), 1);
    runSeconds(0.2);
    EXPECT_TRUE(s.closeButton->isShown());
    EXPECT_TRUE(s.closeLabel->isShown());
    EXPECT_FALSE(s.nextButton->isShown());
    engine.audio().takePlayedEffects();

    // This first close leaves only the exchange: the items menu stays open and its list is built
    // again from the new counts. The second close further down leads back to the field.
    tap(kClose);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.modalKbn, screen_state::items);
    EXPECT_EQ(s.subKbn, 0);
    EXPECT_EQ(chests(), 0);
    EXPECT_EQ(newLabels(), 0);
    for (const auto& effect : s.getEffect) EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(s.menuTitle->text(), "道具");
    EXPECT_EQ(s.dimOverlay->zOrder(), 2100);
    // One veil and four row pictures mean that the list was not drawn on top of an old one.
    EXPECT_EQ(veils(), 1);
    EXPECT_EQ(countSprites("item_menu_bg.png"), 4);
    EXPECT_EQ(s.ticketLabel->text(), " 兑换券:0枚 ");
    EXPECT_EQ(s.collectLabel->text(), " 收集率:0% ");  // 1 of 108
    EXPECT_TRUE(covered(0));
    EXPECT_TRUE(covered(1));

    // The list closes to the field.
    tap(kClose);
    EXPECT_EQ(s.modalKbn, screen_state::field);
    EXPECT_EQ(s.dimOverlay, nullptr);
    EXPECT_EQ(s.menuTitle, nullptr);
    EXPECT_EQ(s.ticketLabel, nullptr);
    EXPECT_EQ(s.collectLabel, nullptr);
    EXPECT_EQ(countSprites("item_menu_bg.png"), 0);
    EXPECT_FALSE(s.closeButton->isShown());
    EXPECT_EQ(ownedItems(), owned);
}

TEST_F(ItemsMenuTest, TenDrawsLayTenChestsInRowsOfThreeAndOpenOneAfterAnother) {
    // 63 tickets would pay for twelve draws, but ten is the limit, so 50 are spent and 13 are
    // left. Those still pay for two draws when the list comes back.
    BattleScene& s = openMenu(63, 0);
    tap(rowAt(1));
    EXPECT_EQ(s.subKbn, 2);
    EXPECT_EQ(app.ticket_cnt, 13);
    ASSERT_EQ(chests(), 10);
    // The remainder by three gives the column and the quotient the row, 148 points apart. Chest 5
    // lies at 464, 552, and chest 9 starts a fourth row at 168, 256.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.getChest[i]->position(), (engine::Vec2{168 + 148.0f * (i % 3), 700 - 148.0f * (i / 3)}))
            << i;

    // n = 10: chest i shows at 1.0 + 0.2 i, reveals at 4.4 + 0.4 i; the first finishes at 8.4 s.
    runSeconds(1.1);
    EXPECT_TRUE(s.getChest[0]->isVisible());
    EXPECT_FALSE(s.getChest[1]->isVisible());
    runSeconds(1.8);  // 2.9 s
    for (const auto& chest : s.getChest) EXPECT_TRUE(chest->isVisible());
    runSeconds(1.6);  // 4.5 s
    EXPECT_NE(s.getChest[0]->file(), "takarabako.png");
    EXPECT_EQ(s.getChest[1]->file(), "takarabako.png");
    runSeconds(3.8);  // 8.3 s: every chest is open, the close button not yet back
    for (const auto& chest : s.getChest) EXPECT_NE(chest->file(), "takarabako.png");
    EXPECT_FALSE(s.closeButton->isShown());
    runSeconds(0.2);
    EXPECT_TRUE(s.closeButton->isShown());

    // Each chest shows one of the items now owned; an item drawn twice gets "NEW" only once.
    const std::vector<int> owned = ownedItems();
    // Each chest's picture is compared with the owned items instead of fixed ones, so the test
    // holds for whatever the generator draws.
    for (const auto& chest : s.getChest) {
        const bool ownedCell = std::any_of(owned.begin(), owned.end(), [&](int i) {
            return chest->file() == item_pictures::sheetOfItem(i) &&
                   chest->textureRect() == item_pictures::cellOfItem(i);
        });
        EXPECT_TRUE(ownedCell);
    }
    EXPECT_EQ(newLabels(), static_cast<int>(owned.size()));

    tap(kClose);
    EXPECT_EQ(s.ticketLabel->text(), " 兑换券:13枚 ");
    EXPECT_EQ(line(1, 0), "兑换道具2回");
}

TEST_F(ItemsMenuTest, LastMissingItemComesFromTheSpecialRowWhileTheManyRowIsCovered) {
    BattleScene& s = openMenu(0, 100, 108);
    // With a single item missing, a special draw can only give number 77, so no seed is needed to
    // know the result.
    app.item_kbn[77] = 0;
    // The list was drawn with all items owned; reopen it with one missing.
    tap(kClose);
    tap(s.menuButton[2]->position());
    ASSERT_FALSE(covered(2));
    ASSERT_TRUE(covered(3));
    tap(rowAt(3));
    EXPECT_EQ(s.subKbn, 0);

    tap(rowAt(2));
    EXPECT_EQ(s.subKbn, 3);
    EXPECT_EQ(app.item_kbn[77], 1);
    EXPECT_EQ(app.ticket2_cnt, 95);
    EXPECT_EQ(s.ticket2Label->text(), " 特别兑换券:95枚 ");
    ASSERT_EQ(chests(), 1);
    // Special exchanges use the chest picture at x 32 of the sheet, normal ones the picture at x
    // 16.
    EXPECT_EQ(s.getChest[0]->textureRect(), (engine::Rect{32, 0, 16, 16}));
    finishExchange();
    EXPECT_EQ(s.getChest[0]->textureRect(), item_pictures::cellOfItem(77));
    EXPECT_EQ(newLabels(), 1);

    tap(kClose);
    EXPECT_EQ(s.collectLabel->text(), " 收集率:100% ");
    EXPECT_TRUE(covered(2));
    EXPECT_TRUE(covered(3));
}

TEST_F(ItemsMenuTest, WithEveryItemOwnedADrawShowsTheItemWithoutNew) {
    BattleScene& s = openMenu(5, 0, 108);
    tap(rowAt(0));
    EXPECT_EQ(app.ticket_cnt, 0);
    finishExchange();
    EXPECT_NE(s.getChest[0]->file(), "takarabako.png");
    EXPECT_EQ(newLabels(), 0);
    // A repeated draw must not set a looked-at item back to 1, which would mark it as new again.
    for (int i = 0; i < 108; ++i) EXPECT_EQ(app.item_kbn[i], 2) << i;
}

TEST_F(ItemsMenuTest, PressGreysOnlyAnOpenRowOfTheList) {
    BattleScene& s = openMenu(5, 0);
    // The touch is sent in single steps instead of through tap(), with a frame after most of them,
    // so that the colour can be seen while the finger is still down.
    touch(engine::InputEvent::Kind::touchBegan, rowAt(0));
    runFrames(1);
    EXPECT_EQ(s.itemRow[0]->color(), engine::colors::gray);
    touch(engine::InputEvent::Kind::touchMoved, rowAt(1));
    runFrames(1);
    EXPECT_EQ(s.itemRow[0]->color(), engine::colors::white);
    EXPECT_EQ(s.itemRow[1]->color(), engine::colors::white);  // covered
    touch(engine::InputEvent::Kind::touchMoved, kClose);
    runFrames(1);
    EXPECT_EQ(s.closeButton->color(), engine::colors::gray);
    touch(engine::InputEvent::Kind::touchMoved, rowAt(0));
    // The finger has been over a covered row and the close button in between, but the touch ends
    // on the row where it began, and that starts the exchange.
    touch(engine::InputEvent::Kind::touchEnded, rowAt(0));
    runFrames(1);
    EXPECT_EQ(s.closeButton->color(), engine::colors::white);
    EXPECT_EQ(s.itemRow[0]->color(), engine::colors::white);
    EXPECT_EQ(s.subKbn, 1);
    // The list under the exchange does not press.
    touch(engine::InputEvent::Kind::touchBegan, rowAt(0));
    runFrames(1);
    EXPECT_EQ(s.itemRow[0]->color(), engine::colors::white);
}

// ---- when a won item starts to act ----

class ItemEffectTest : public ItemsMenuTest {
  protected:
    // Wins one new item with a special ticket and hands it back.
    int winOne() {
        // The special row gives only items not yet owned, so with one ticket price and an empty
        // collection exactly one item is sure to be won. The test must therefore start with
        // nothing owned.
        tap(rowAt(2));
        EXPECT_EQ(ui->subKbn, 3);
        const std::vector<int> owned = ownedItems();
        EXPECT_EQ(owned.size(), 1u);
        // The fallback keeps a failed win from indexing an empty list; the failure itself is
        // already reported above.
        return owned.empty() ? 0 : owned[0];
    }
    static float factorOf(int item) { return kTierFactor[item % 3]; }
    static int columnOf(int item) { return kTargetColumn[(item % 9) / 3]; }
    // Every class's power, health and coin column is 1, but the won item's column (none for -1) is
    // its factor.
    void expectOnlyItem(const BattleScene& s, int item) {
        for (int c = 0; c < 12; ++c)
            for (int m : {1, 2, 4}) {
                // Passing -1 fails the first condition, so every column is expected to be 1. Item
                // 31, for example, is 27 + 3 + 1: class 3, column 1, factor 1.2.
                const bool itemsColumn = item >= 0 && c == item / 9 && m == columnOf(item);
                const float want = itemsColumn ? factorOf(item) : 1.0f;
                EXPECT_FLOAT_EQ(s.kouka[c][m], want) << "class " << c << " column " << m;
            }
    }
};

TEST_F(ItemEffectTest, AWonItemActsFromTheNextSceneBuild) {
    BattleScene& s = openMenu(0, 5);
    // The multipliers are recorded before the win, so the same dump after both closes shows that
    // owning the item has not yet changed them.
    const auto before = dumpBattle(s)["kouka"];
    const int item = winOne();
    finishExchange();
    tap(kClose);
    tap(kClose);
    EXPECT_EQ(dumpBattle(s)["kouka"], before);

    // The win is saved before the scene is built again, and the ownership check below makes sure
    // it is still there. From here on the test looks only at the rebuilt scene.
    app.save();
    BattleScene& rebuilt = startScene();
    EXPECT_EQ(app.item_kbn[item], 1);
    expectOnlyItem(rebuilt, item);
    EXPECT_NE(dumpBattle(rebuilt)["kouka"], before);
}

TEST_F(ItemEffectTest, AWonItemActsFromTheNextSkillPurchase) {
    BattleScene& s = openMenu(0, 5);
    const int item = winOne();
    finishExchange();
    tap(kClose);
    tap(kClose);
    expectOnlyItem(s, -1);  // nothing yet: no column is the item's

    // The coins are set to exactly the price of the first skill's first level, with no income on
    // top, so just this one purchase is paid for.
    app.goald = skills_menu::skillPrice(0, 0);
    app.goald_add = 0;
    tap(s.menuButton[1]->position());
    ASSERT_EQ(s.modalKbn, screen_state::skills);
    tap(s.rowBg[0]->position());
    ASSERT_EQ(app.skill_kbn[0], 1);
    // The purchase must bring in the item's factor and leave the other power, health and coin
    // columns at 1, so the skill bought here may not touch those columns itself.
    expectOnlyItem(s, item);
}

}  // namespace items_menu_test
}  // namespace
