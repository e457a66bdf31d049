// The three how-to pages behind the field's how-to button; on a first run they also close the
// introduction and lead into the first battle.

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"
#include "menus/screen_states.hpp"

using battle_layout::addPlate;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;

namespace {

constexpr int kVeilZ = 2100;
constexpr int kPictureZ = 2101;
constexpr std::uint8_t kVeilOpacity = 200;
constexpr float kPictureRise = 60;  // above the field's centre line
constexpr int kLastPage = 2;

const char* pagePicture(int pageNo) {
    if (pageNo == 0) return "howto1.png";
    if (pageNo == 1) return "howto2.png";
    return "howto3.png";
}

}  // namespace

void BattleScene::showHowTo() {
    auto& app = GameApp::instance();
    removeNode(dimOverlay);
    dimOverlay = addPlate(*this, {app.win_width / 2.0f, static_cast<float>(app.field_y)},
                          {static_cast<float>(app.win_width), static_cast<float>(app.win_height)},
                          engine::colors::black, kVeilZ);
    dimOverlay->setOpacity(kVeilOpacity);
    removeNode(howtoPic);

    showMenuFrame(true);

    howtoPic =
        addSprite(*this, pagePicture(pageNo), {app.win_width / 2.0f, app.field_y + kPictureRise}, kPictureZ);
    if (pageNo <= 0) {
        prevButton->setVisible(false);
        prevLabel->setVisible(false);
    } else if (pageNo >= kLastPage) {
        nextButton->setVisible(false);
        nextLabel->setVisible(false);
    }
    // On a first run the pages can only be left from the last one.
    if (app.init_kbn == 0 && pageNo < kLastPage) {
        closeButton->setVisible(false);
        closeLabel->setVisible(false);
    }
}

void BattleScene::hideHowTo() {
    removeNode(dimOverlay);
    removeNode(howtoPic);
    showMenuFrame(false);
    subKbn = 0;
    pageNo = 0;
    modalKbn = screen_state::field;
}

bool BattleScene::tapHowTo(engine::Vec2 p) {
    if (modalKbn != screen_state::howTo) return false;
    auto& audio = engine::Engine::current().audio();
    if (isTouched(closeButton, p)) {
        audio.playEffect("se_select.mp3");
        hideHowTo();
        if (GameApp::instance().init_kbn == 0) battleStart();
    } else if (isTouched(prevButton, p)) {
        audio.playEffect("se_select.mp3");
        --pageNo;
        showHowTo();
    } else if (isTouched(nextButton, p)) {
        audio.playEffect("se_select.mp3");
        ++pageNo;
        showHowTo();
    }
    return true;
}
