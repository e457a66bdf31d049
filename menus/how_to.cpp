// The three how-to pages behind the field's how-to button; on a first run they also close the
// introduction and lead into the first battle.

#include <initializer_list>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;

namespace {

constexpr int kPictureZ = 2101;
constexpr float kPictureRise = 60;  // above the field's centre line
constexpr int kLastPage = 2;

void setShown(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* n : nodes)
        if (n) n->setVisible(shown);
}

}  // namespace

void BattleScene::showHowTo() {
    auto& app = GameApp::instance();
    menu_pages::replaceVeil(*this);
    removeNode(howtoPic);

    showMenuFrame(true);

    // Page 0 has no previous page; any page other than 0 and 1 shows the last picture and has no next one.
    const char* picture = "howto3.png";
    if (pageNo == 0) {
        picture = "howto1.png";
        setShown({prevButton.get(), prevLabel.get()}, false);
    } else if (pageNo == 1) {
        picture = "howto2.png";
    } else {
        setShown({nextButton.get(), nextLabel.get()}, false);
    }
    howtoPic = addSprite(*this, picture, {app.win_width / 2.0f, app.field_y + kPictureRise}, kPictureZ);

    // On a first run the pages can only be left from the last one.
    if (app.init_kbn == 0 && pageNo < kLastPage) setShown({closeButton.get(), closeLabel.get()}, false);
}

void BattleScene::hideHowTo() {
    removeNode(dimOverlay);
    removeNode(howtoPic);
    menu_pages::hidePageButtons(*this);
    subKbn = 0;
    pageNo = 0;
    modalKbn = screen_state::field;
}

bool BattleScene::tapHowTo(engine::Vec2 p) {
    if (modalKbn != screen_state::howTo) return false;
    menu_pages::tintWhite({closeButton, prevButton, nextButton});
    if (isTouched(closeButton, p)) {
        menu_pages::playSelect();
        hideHowTo();
        // A first run goes on into the first battle.
        if (GameApp::instance().init_kbn == 0) battleStart();
    } else if (isTouched(prevButton, p)) {
        menu_pages::playSelect();
        --pageNo;
        showHowTo();
    } else if (isTouched(nextButton, p)) {
        menu_pages::playSelect();
        ++pageNo;
        showHowTo();
    }
    return true;
}
