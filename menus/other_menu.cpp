// The other menu behind the sixth menu-bar button (write a review, credits, other free games), the two
// credit pages, and the command box that asks the host for the outside promotion wall.
//
// Both screens use the shared five-row layout: per row a plate, its frame over it and two outlined
// text lines. Opening either first removes whatever rows are still up.

#include "menus/other_menu.hpp"

#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "bridge/browser_native_bridge.hpp"
#include "data/credits_table.hpp"
#include "engine/engine.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

using battle_layout::removeNode;

namespace {

constexpr int kRows = 5;
constexpr float kTopRowY = 710;
constexpr float kRowStep = 114;
constexpr int kPlateZ = 2101;
constexpr int kFrameZ = 2102;
constexpr int kTextZ = 2103;
constexpr float kFirstLineSize = 30;
constexpr float kSecondLineSize = 20;

// Where the two lines of a row stand relative to its plate's centre (up is positive).
struct LineOffsets {
    float first;
    float second;
};
constexpr LineOffsets kMenuLines{0, -16};
constexpr LineOffsets kCreditLines{12, -18};

// The other menu's entries and the row each stands in.
constexpr int kReviewRow = 1;
constexpr int kCreditsRow = 3;
constexpr int kFreeGamesRow = 4;

constexpr const char* kAdcropsMessage = "adcrops@adcrops表示";
constexpr const char* kAdcropsTitle = "command";

float rowY(int k) {
    return kTopRowY - kRowStep * static_cast<float>(k);
}

void removeRows(BattleScene& s) {
    for (int k = 0; k < kRows; ++k) {
        removeNode(s.rowBg[k]);
        removeNode(s.rowBg2[k]);
        for (auto& label : s.rowLabel[k]) removeNode(label);
    }
}

// The five rows anew, every text line empty.
void buildRows(BattleScene& s, LineOffsets lines) {
    removeRows(s);
    const float x = GameApp::instance().win_width / 2.0f;
    for (int k = 0; k < kRows; ++k) {
        const float y = rowY(k);
        s.rowBg[k] = battle_layout::addSprite(s, "def_bg1.png", {x, y}, kPlateZ);
        s.rowBg2[k] = battle_layout::addSprite(s, "def_bg2.png", {x, y}, kFrameZ);
        s.rowLabel[k][0] =
            battle_layout::addOutlinedLabel(s, "", {x, y + lines.first}, kFirstLineSize, kTextZ);
        s.rowLabel[k][1] =
            battle_layout::addOutlinedLabel(s, "", {x, y + lines.second}, kSecondLineSize, kTextZ);
    }
}

void setRowShown(BattleScene& s, int k, bool shown) {
    for (engine::Node* n :
         {static_cast<engine::Node*>(s.rowBg[k].get()), static_cast<engine::Node*>(s.rowBg2[k].get()),
          static_cast<engine::Node*>(s.rowLabel[k][0].get()),
          static_cast<engine::Node*>(s.rowLabel[k][1].get())})
        if (n) n->setVisible(shown);
}

std::string spaced(const char* text) {
    return std::string(" ") + text + " ";
}

// Everything either screen put up: the veil, the title, the page label, the rows and the shared buttons.
void closeScreen(BattleScene& s) {
    removeNode(s.dimOverlay);
    removeNode(s.menuTitle);
    removeNode(s.menuPageLabel);
    removeRows(s);
    menu_pages::hidePageButtons(s);
}

void doRow(BattleScene& s, int k) {
    auto& app = GameApp::instance();
    if (k == kReviewRow) {
        // The store page of the review request's first button; whether the request comes again is
        // left alone.
        BrowserNativeBridge::openURL(app.settings().reviewUrl.c_str());
    } else if (k == kCreditsRow) {
        s.pageNo = 0;
        other_menu::showCredit(s);
    } else if (k == kFreeGamesRow) {
        app.showAppc();
    }
}

}  // namespace

void other_menu::showEtc(BattleScene& s) {
    menu_pages::replaceVeil(s);
    menu_pages::replaceTitle(s, " 其他 ");
    menu_pages::replacePageLabel(s, "");
    buildRows(s, kMenuLines);
    s.rowLabel[kReviewRow][0]->setText(" 写评价 ");
    s.rowLabel[kCreditsRow][0]->setText(" 信用卡 ");
    s.rowLabel[kFreeGamesRow][0]->setText(" 其他免费游戏 ");
    if (s.promoButton) s.promoButton->setVisible(true);
    menu_pages::showPageButtons(s, 0, 0);
}

void other_menu::hideEtc(BattleScene& s) {
    if (s.promoButton) s.promoButton->setVisible(false);
    closeScreen(s);
    s.modalKbn = screen_state::field;
}

void other_menu::showCredit(BattleScene& s) {
    s.modalKbn = screen_state::credits;
    buildRows(s, kCreditLines);
    menu_pages::replaceTitle(s, " 信用卡 ");
    menu_pages::replacePageLabel(s,
                                 std::to_string(s.pageNo + 1) + " / " + std::to_string(tables::kCreditPages));
    for (int k = 0; k < kRows; ++k) {
        const int entry = s.pageNo * tables::kCreditsPerPage + k;
        if (entry < 0 || entry >= tables::kCreditCount) {
            setRowShown(s, k, false);
            continue;
        }
        s.rowLabel[k][0]->setText(spaced(tables::credits[entry].name));
        s.rowLabel[k][1]->setText(spaced(tables::credits[entry].link));
    }
    // The close button stays as the other menu left it.
    const bool first = s.pageNo <= 0;
    for (engine::Node* n :
         {static_cast<engine::Node*>(s.prevButton.get()), static_cast<engine::Node*>(s.prevLabel.get())})
        if (n) n->setVisible(!first);
    for (engine::Node* n :
         {static_cast<engine::Node*>(s.nextButton.get()), static_cast<engine::Node*>(s.nextLabel.get())})
        if (n) n->setVisible(first);
}

void other_menu::hideCredit(BattleScene& s) {
    closeScreen(s);
    showEtc(s);
    s.modalKbn = screen_state::other;
}

void other_menu::showAdcrops() {
    engine::Engine::current().messageBox(kAdcropsMessage, kAdcropsTitle);
}

void other_menu::tapEtc(BattleScene& s, engine::Vec2 p) {
    menu_pages::tintWhite({s.closeButton, s.prevButton, s.nextButton});
    if (battle_layout::isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        hideEtc(s);
        return;
    }
    for (int k = 0; k < kRows; ++k) {
        if (!s.rowBg[k] || !s.rowBg[k]->isShown()) continue;
        s.rowBg[k]->setColor(engine::colors::white);
        if (!battle_layout::isTouched(s.rowBg[k], p)) continue;
        menu_pages::playSelect();
        doRow(s, k);
        return;
    }
}

void other_menu::pressEtc(BattleScene& s, engine::Vec2 p) {
    menu_pages::pressPageButtons(s, p);
    menu_pages::pressUnder({s.rowBg[0], s.rowBg[1], s.rowBg[2], s.rowBg[3], s.rowBg[4]}, p);
}

void other_menu::tapCredit(BattleScene& s, engine::Vec2 p) {
    menu_pages::tintWhite({s.closeButton, s.prevButton, s.nextButton});
    if (battle_layout::isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        hideCredit(s);
    } else if (battle_layout::isTouched(s.prevButton, p)) {
        menu_pages::playSelect();
        --s.pageNo;
        showCredit(s);
    } else if (battle_layout::isTouched(s.nextButton, p)) {
        menu_pages::playSelect();
        ++s.pageNo;
        showCredit(s);
    }
}

void other_menu::pressCredit(BattleScene& s, engine::Vec2 p) {
    menu_pages::pressPageButtons(s, p);
}
