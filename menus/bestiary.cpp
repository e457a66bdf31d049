// The bestiary: the top page with its five categories, what every page is built on (veil, title,
// close button, promotion button), and the taps that move between the pages.
//
// Error policy: nothing is reported. A tap on a hidden button, an unmet cell or empty space does
// nothing; a page number out of range shows the nearest page.

#include "menus/bestiary.hpp"

#include <array>

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "menus/bestiary_parts.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

using battle_layout::addOutlinedLabel;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;
using namespace bestiary::parts;

namespace {

// Builds each bestiary page anew and routes taps between them. The state is two scene fields,
// subKbn for the category and pageNo for the page within it; a tap changes one of them and calls
// showZukan, which clears the old page and dispatches on subKbn. Because of that rebuild, a
// handler must not go on testing the old page's nodes after such a call. Closing works in two
// levels: a category returns to the top page, and the top page leaves the bestiary.
constexpr std::array<const char*, kRows> kCategories = {"伙伴", "魔王", "怪物", "道具", "奖杯"};

void showTop(BattleScene& s) {
    menu_pages::replaceTitle(s, "图鉴");
    for (int k = 0; k < kRows; ++k) {
        const engine::Vec2 at{halfWidth(), rowY(k)};
        s.rowBg[k] = addSprite(s, "def_bg1.png", at, kRowBgZ);
        s.rowBg2[k] = addSprite(s, "def_bg2.png", at, kRowBg2Z);
        s.rowLabel[k][0] = addOutlinedLabel(s, kCategories[k], at, kRowCaptionSize, kRowCaptionZ);
    }
    // The top page has nothing to turn to, so both arrows are hidden.
    showButtons(s, false, false);
}

// Everything any bestiary page may have left, apart from the veil, title and page label, which the
// next page replaces.
void removeAll(BattleScene& s) {
    removeRows(s);
    removeFrame(s);
    // One call covers both grids: the monster and item pages use the same nodes, and both hide
    // functions run the same removal.
    bestiary::hideZukanEnemy(s);
}

void tapTop(BattleScene& s, engine::Vec2 p) {
    for (int k = 0; k < kRows; ++k) {
        if (!isTouched(s.rowBg[k], p)) continue;
        menu_pages::playSelect();
        // Rows count from 0 and categories from 1: the third row, k = 2, opens kMonsters, 3. The
        // order of kCategories therefore has to match the category constants.
        s.subKbn = k + 1;
        s.pageNo = 0;
        bestiary::showZukan(s);
        // showZukan has just removed these rows, so the loop must not go on.
        return;
    }
}

void tapClose(BattleScene& s) {
    // The grids go back to the top page here. pageNo keeps its value, which does no harm to the
    // next category since tapTop sets it to 0.
    if (s.subKbn == bestiary::kMonsters || s.subKbn == bestiary::kItems) {
        if (s.subKbn == bestiary::kMonsters)
            bestiary::hideZukanEnemy(s);
        else
            bestiary::hideZukanItem(s);
        s.subKbn = bestiary::kTop;
        bestiary::showZukan(s);
        return;
    }
    // The remaining cases are left to hideZukan, which tells a category from the top page itself.
    bestiary::hideZukan(s);
}

void turnPage(BattleScene& s, int step) {
    // Companion pages are stepped by their own functions, which pass over locked classes; a plain
    // +1 could land on one.
    if (s.subKbn == bestiary::kCompanions) {
        if (step < 0)
            bestiary::prevUnitPage(s);
        else
            bestiary::nextUnitPage(s);
    } else {
        // No limit is applied here. For the grids showGrid brings the number back into range: 11
        // on the eleven monster pages becomes 10.
        s.pageNo += step;
    }
    bestiary::showZukan(s);
}

}  // namespace

void bestiary::parts::removeRows(BattleScene& s) {
    for (int k = 0; k < kRows; ++k) {
        removeNode(s.rowBg[k]);
        removeNode(s.rowBg2[k]);
        for (auto& line : s.rowLabel[k]) removeNode(line);
    }
}

void bestiary::parts::showButtons(BattleScene& s, bool prevShown, bool nextShown) {
    // Comes before the arrows, so that the visibility set for them below has the last word.
    s.showMenuFrame(true);
    for (auto* n :
         {static_cast<engine::Node*>(s.prevButton.get()), static_cast<engine::Node*>(s.prevLabel.get())})
        if (n) n->setVisible(prevShown);
    for (auto* n :
         {static_cast<engine::Node*>(s.nextButton.get()), static_cast<engine::Node*>(s.nextLabel.get())})
        if (n) n->setVisible(nextShown);
}

void bestiary::showZukan(BattleScene& s) {
    removeAll(s);
    menu_pages::replaceVeil(s);
    // Blank by default; showGrid puts its "1 / 11" there afterwards.
    menu_pages::replacePageLabel(s, "");
    // The grids fill the promotion button's corner.
    const bool grid = s.subKbn == kMonsters || s.subKbn == kItems;
    // Set on each build and in both directions, so the button returns when a grid is left.
    if (s.promoButton) s.promoButton->setVisible(!grid);
    switch (s.subKbn) {
        case kCompanions:
            showZukanUnit(s);
            break;
        case kMaous:
            showZukanMaou(s);
            break;
        case kMonsters:
            showZukanEnemy(s);
            break;
        case kItems:
            showZukanItem(s);
            break;
        case kTrophies:
            showZukanJisseki(s);
            break;
        default:
            // An unknown category is written back as kTop, so that tap and press treat the page as
            // the top page it now is.
            s.subKbn = kTop;
            showTop(s);
            break;
    }
}

void bestiary::hideZukan(BattleScene& s) {
    removeAll(s);
    // From a category this only steps back: showZukan rebuilds the top page, and the early return
    // keeps the screen state in the bestiary.
    if (s.subKbn != kTop) {
        s.subKbn = kTop;
        s.pageNo = 0;
        showZukan(s);
        return;
    }
    menu_pages::closePage(s);
    s.modalKbn = screen_state::field;
}

void bestiary::tap(BattleScene& s, engine::Vec2 p) {
    // The finger is up: undoes the grey that press gave the buttons.
    menu_pages::tintWhite({s.closeButton, s.prevButton, s.nextButton});
    if (s.subKbn == kTop) {
        menu_pages::tintWhite({s.rowBg[0], s.rowBg[1], s.rowBg[2], s.rowBg[3], s.rowBg[4]});
        tapTop(s, p);
        // The tap has opened a category. Without this return the same tap would also be tested
        // against the buttons of the new page.
        if (s.subKbn != kTop) return;
    } else if ((s.subKbn == kMonsters || s.subKbn == kItems) && tapCell(s, p)) {
        return;
    }
    // Reached only when no row or cell took the tap; at most one of the three buttons acts.
    if (isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        tapClose(s);
    } else if (isTouched(s.prevButton, p)) {
        menu_pages::playSelect();
        turnPage(s, -1);
    } else if (isTouched(s.nextButton, p)) {
        menu_pages::playSelect();
        turnPage(s, +1);
    }
}

void bestiary::press(BattleScene& s, engine::Vec2 p) {
    if (s.subKbn == kTop)
        menu_pages::pressUnder({s.rowBg[0], s.rowBg[1], s.rowBg[2], s.rowBg[3], s.rowBg[4]}, p);
    // Cells are shaded only on the grid pages; the page buttons below are shaded on each page.
    if (s.subKbn == kMonsters || s.subKbn == kItems) pressCells(s, p);
    menu_pages::pressPageButtons(s, p);
}
