// The battle's message boxes: notices, the introduction pages and the modal alert.

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "menus/screen_states.hpp"

using battle_layout::addLabel;
using battle_layout::addPlate;
using battle_layout::addSprite;
using battle_layout::removeNode;

namespace {

constexpr float kPanelY = 290;
// The left edge of the text, since the lines are anchored at their left middle.
constexpr float kLineX = 72;
constexpr float kLineStep = 37;
constexpr float kLineSize = 28;
constexpr double kNoticeSeconds = 5.0;

constexpr engine::Color3 kAlertButtonColor{40, 120, 255};

// The arrow of the introduction: ten 120 x 120 cells side by side.
constexpr float kArrowCell = 120;
// One round of the arrow takes 10 * 0.1 = 1 second.
constexpr int kArrowCells = 10;
constexpr double kArrowCellSeconds = 0.1;

}  // namespace

// Builds the box anew each time, so the introduction and the notices can replace each other.
// Callers set the texts afterwards.
void BattleScene::layoutMessageBox() {
    // A notice's pending hide runs on this node; left alive, it could close the box that is about
    // to be built.
    if (messBg) messBg->stopAllActions();
    removeNode(messBg);
    removeNode(messBg2);
    // The arrow belongs to the introduction page shown last; a new page or a notice makes its own.
    removeNode(messNext);

    const engine::Vec2 pos{GameApp::instance().win_width / 2.0f, kPanelY};
    messBg = addSprite(*this, "message_bg.png", pos, 2000);
    messBg->setColor(engine::colors::black);
    messBg->setOpacity(200);
    messBg2 = addSprite(*this, "message_bg2.png", pos, 2001);

    for (int j = 0; j < 3; ++j) {
        removeNode(messLabel[j]);
        // Lines go downwards from one step above the panel's centre: y 327, 290 and 253.
        messLabel[j] = addLabel(*this, " ", {kLineX, pos.y + kLineStep - kLineStep * static_cast<float>(j)},
                                kLineSize, 2002);
        messLabel[j]->setAnchor({0, 0.5f});
    }
}

// Needs the panel made by layoutMessageBox, as the arrow is placed relative to it.
void BattleScene::addNextArrow() {
    const engine::Vec2 panel = messBg->position();
    messNext =
        addSprite(*this, "next.png", {0, 0, kArrowCell, kArrowCell}, {panel.x + 212, panel.y - 40}, 2002);
    messNext->setFlipY(true);
    // Squeezes the 120 high cell to 48, at full width.
    messNext->setScale(1.0f, 0.4f);
    std::vector<engine::AnimationFrame> cells;
    cells.reserve(kArrowCells);
    for (int i = 0; i < kArrowCells; ++i) {
        // Cell i begins at x = 120 * i, so the last one begins at 1080.
        cells.push_back({"next.png", {kArrowCell * static_cast<float>(i), 0, kArrowCell, kArrowCell}});
    }
    messNext->runAction(engine::repeatForever(engine::animate(cells, kArrowCellSeconds)));
}

// The page follows first_mess_kbn; with a value other than 1 or 2 the box keeps its blank lines.
void BattleScene::showMessage() {
    auto& app = GameApp::instance();
    layoutMessageBox();
    addNextArrow();

    if (app.first_mess_kbn == 1) {
        // The demon lord's HP bar is hidden with the first page; battleStart shows it again.
        if (maouHpFrame) maouHpFrame->setVisible(false);
        if (maouHpBar) maouHpBar->setVisible(false);
        messLabel[0]->setText(" 人类啊　到此为止了 ");
        messLabel[1]->setText(" 没有力量是什么都做不到的 ");
        messLabel[2]->setText(" 你们还想打倒了魔王 ");
    } else if (app.first_mess_kbn == 2) {
        messLabel[0]->setText(" 　你们办不到的 ");
        messLabel[1]->setText(" 　沉入绝望之海吧 ");
        messLabel[2]->setText("");
    }
}

// Leads from page 1 to page 2 and from there to the how-to screen; with other values a tap does
// nothing here.
void BattleScene::tapMessage() {
    auto& app = GameApp::instance();
    if (app.first_mess_kbn == 1) {
        app.first_mess_kbn = 2;
        showMessage();
    } else if (app.first_mess_kbn == 2) {
        pageNo = 0;
        modalKbn = screen_state::howTo;
        // This also sets first_mess_kbn to 0, so another tap cannot open the how-to screen a
        // second time.
        hideMessage();
        showHowTo();
    }
}

// A notice has no arrow and closes by itself. In time attack it is dropped before the box is
// touched.
void BattleScene::showCommonMess(const std::string& line1, const std::string& line2,
                                 const std::string& line3) {
    if (timeAttack) return;
    layoutMessageBox();
    messLabel[0]->setText(line1);
    messLabel[1]->setText(line2);
    messLabel[2]->setText(line3);
    // The timer runs on the panel itself, so a newer message or hideMessage cancels it by stopping
    // the panel's actions.
    messBg->runAction(engine::sequence(
        {engine::wait(kNoticeSeconds), callScene([](BattleScene& scene) { scene.hideMessage(); })}));
}

// Can be called with no box up, since each node is tested before it is removed.
void BattleScene::hideMessage() {
    if (messBg) messBg->stopAllActions();
    removeNode(messBg);
    removeNode(messBg2);
    removeNode(messNext);
    for (auto& line : messLabel) removeNode(line);
    GameApp::instance().first_mess_kbn = 0;
}

// Leaves modalKbn alone: showAlert needs the nodes gone while it opens the alert, and hideAlert
// sets the state itself.
void BattleScene::removeAlertNodes() {
    removeNode(alertBg);
    for (auto& line : alertLabel) removeNode(line);
    for (auto& button : alertButton) removeNode(button);
    for (auto& caption : alertButtonLabel) removeNode(caption);
}

void BattleScene::showAlert() {
    auto& app = GameApp::instance();
    // A second request must not leave the first one's nodes on screen without a field naming them.
    removeAlertNodes();
    // While this state lasts, update() does not start the defeat scene, which waits for the field
    // state.
    modalKbn = screen_state::reviewRequest;

    const engine::Vec2 veil{app.win_width / 2.0f, app.win_height / 2.0f};
    alertBg = addPlate(*this, veil, {500, 500}, engine::colors::black, 3000);
    alertBg->setOpacity(200);
    alertLabel[0] = addLabel(*this, "为了提升品质", {veil.x, veil.y + 190}, 32, 3001);
    alertLabel[1] = addLabel(*this, "请给个评价。", {veil.x, veil.y - 46}, 32, 3001);

    static const char* const kCaptions[3] = {"评价", "不再显示", "再说"};
    for (int k = 0; k < 3; ++k) {
        // The buttons stand 110 apart, at 50 above the centre and 60 and 170 below it. Captions
        // are one z step higher so that the plates do not cover them.
        const engine::Vec2 pos{veil.x, veil.y + 50 - 110 * static_cast<float>(k)};
        alertButton[k] = addPlate(*this, pos, {280, 70}, kAlertButtonColor, 3001);
        alertButton[k]->setOpacity(200);
        alertButtonLabel[k] = addLabel(*this, kCaptions[k], pos, 32, 3002);
    }
}

// Goes back to the field whatever state was current before the alert.
void BattleScene::hideAlert() {
    modalKbn = screen_state::field;
    removeAlertNodes();
}
