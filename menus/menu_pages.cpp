// The parts every menu page shares, built the same way by each.

#include "menus/menu_pages.hpp"

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"

using battle_layout::removeNode;

namespace {

// Builds, tints and removes the nodes that menu pages have in common, all reached through
// BattleScene. The replace functions remove the old node before they add a new one, so a page can
// call them on each redraw. The close, previous and next buttons are instead only shown or hidden.
// Touch-move handlers colour buttons through pressUnder, and touch-end handlers undo that with
// tintWhite before they act.
constexpr std::uint8_t kVeilOpacity = 200;
constexpr float kTitleSize = 40;
constexpr float kTitleOutline = 6;
constexpr float kPageLabelSize = 30;
constexpr float kPageLabelRight = 200;
constexpr int kTitleZ = 2101;

void setShown(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* n : nodes)
        if (n) n->setVisible(shown);
}

}  // namespace

void menu_pages::replaceVeil(BattleScene& s) {
    auto& app = GameApp::instance();
    removeNode(s.dimOverlay);
    s.dimOverlay =
        battle_layout::addPlate(s, {app.win_width / 2.0f, static_cast<float>(app.field_y)},
                                {static_cast<float>(app.win_width), static_cast<float>(app.win_height)},
                                engine::colors::black, kVeilZ);
    s.dimOverlay->setOpacity(kVeilOpacity);
}

void menu_pages::replaceTitle(BattleScene& s, const std::string& text) {
    removeNode(s.menuTitle);
    s.menuTitle = battle_layout::addOutlinedLabel(s, text, {GameApp::instance().win_width / 2.0f, kTitleY},
                                                  kTitleSize, kTitleZ);
    s.menuTitle->setOutline(engine::colors::black, kTitleOutline);
}

void menu_pages::replacePageLabel(BattleScene& s, const std::string& text) {
    removeNode(s.menuPageLabel);
    // Checked after the removal, so a page without numbering still loses the label of the page
    // before it.
    if (text.empty()) return;
    s.menuPageLabel = battle_layout::addOutlinedLabel(
        s, text, {GameApp::instance().win_width / 2.0f + kPageLabelRight, kTitleY}, kPageLabelSize, kTitleZ);
}

void menu_pages::showPageButtons(BattleScene& s, int page, int lastPage) {
    // Showing the whole frame first means the tests below only have to hide. With lastPage 2, page
    // 1 keeps both pairs; page 0 with lastPage 0 loses both, which leaves a single-page menu just
    // the close button.
    s.showMenuFrame(true);
    if (page <= 0) setShown({s.prevButton.get(), s.prevLabel.get()}, false);
    if (page >= lastPage) setShown({s.nextButton.get(), s.nextLabel.get()}, false);
}

void menu_pages::hidePageButtons(BattleScene& s) {
    s.showMenuFrame(false);
}

void menu_pages::closePage(BattleScene& s) {
    removeNode(s.dimOverlay);
    removeNode(s.menuTitle);
    removeNode(s.menuPageLabel);
    hidePageButtons(s);
    if (s.promoButton) s.promoButton->setVisible(false);
}

void menu_pages::tintWhite(std::initializer_list<engine::SpritePtr> buttons) {
    for (const auto& b : buttons)
        if (b) b->setColor(engine::colors::white);
}

void menu_pages::pressUnder(std::initializer_list<engine::SpritePtr> buttons, engine::Vec2 p) {
    // Buttons not under p return to white in the same pass, so a finger sliding from one to
    // another leaves no grey behind. Empty handles are skipped.
    for (const auto& b : buttons)
        if (b) b->setColor(battle_layout::isTouched(b, p) ? engine::colors::gray : engine::colors::white);
}

void menu_pages::pressPageButtons(BattleScene& s, engine::Vec2 p) {
    pressUnder({s.closeButton, s.prevButton, s.nextButton}, p);
}

bool menu_pages::onPromoButton(const BattleScene& s, engine::Vec2 p) {
    const auto& b = s.promoButton;
    // Must precede the size lookup, which needs an existing button; one that is missing or not
    // shown counts as untouched.
    if (!b || !b->isShown()) return false;
    const engine::Size size = b->contentSize();
    return GameApp::checkPos(b->position(), {size.width / 2, size.height / 2}, p);
}

void menu_pages::playSelect() {
    engine::Engine::current().audio().playEffect("se_select.mp3");
}
