// The three how-to pages behind the field's how-to button; on a first run they also close the
// introduction and lead into the first battle.

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"

using battle_layout::addPlate;
using battle_layout::addSprite;
using battle_layout::removeNode;

namespace {

constexpr int kHowToModal = 300;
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

bool tapped(const engine::SpritePtr& button, engine::Vec2 p) {
    return button && button->isShown() && GameApp::checkPos(button->position(), button->contentSize(), p);
}

// The shared close and page buttons with their captions.
void showMenuFrame(BattleScene& s, bool shown) {
    for (engine::Node* n :
         {static_cast<engine::Node*>(s.closeButton.get()), static_cast<engine::Node*>(s.closeLabel.get()),
          static_cast<engine::Node*>(s.prevButton.get()), static_cast<engine::Node*>(s.prevLabel.get()),
          static_cast<engine::Node*>(s.nextButton.get()), static_cast<engine::Node*>(s.nextLabel.get())})
        if (n) n->setVisible(shown);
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

    showMenuFrame(*this, true);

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
    showMenuFrame(*this, false);
    subKbn = 0;
    pageNo = 0;
    modalKbn = 0;
}

bool BattleScene::tapHowTo(engine::Vec2 p) {
    if (modalKbn != kHowToModal) return false;
    auto& audio = engine::Engine::current().audio();
    if (tapped(closeButton, p)) {
        audio.playEffect("se_select.mp3");
        hideHowTo();
        if (GameApp::instance().init_kbn == 0) battleStart();
    } else if (tapped(prevButton, p)) {
        audio.playEffect("se_select.mp3");
        --pageNo;
        showHowTo();
    } else if (tapped(nextButton, p)) {
        audio.playEffect("se_select.mp3");
        ++pageNo;
        showHowTo();
    }
    return true;
}
