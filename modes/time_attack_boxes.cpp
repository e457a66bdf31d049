// The time-attack boxes: their plate, text and two buttons, and what each answer does.

#include "modes/time_attack_boxes.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"
#include "scenes/time_attack_scene.hpp"

namespace {

using battle_layout::addLabel;
using battle_layout::addPlate;

constexpr engine::Color3 kButtonColor{40, 120, 255};
constexpr engine::Size kPlateSize{500, 400};
constexpr engine::Size kButtonSize{280, 70};
constexpr int kButtons = 2;

struct BoxTexts {
    const char* line0;
    float line0Rise;
    const char* line1;  // null for a single line
    const char* captions[kButtons];
};

constexpr BoxTexts kStartBox{"确认开始限时讨伐吗？", 146, "保存现在的状态。", {"开始", "停止"}};
constexpr BoxTexts kEndBox{"确认结束游戏吗？", 130, nullptr, {"结束", "继续"}};

void showBox(BattleScene& s, std::int32_t state, const BoxTexts& texts) {
    auto& app = GameApp::instance();
    // A box already open (a second tap cannot reach the button, but a call can) leaves no orphans.
    s.removeAlertNodes();
    s.modalKbn = state;
    const engine::Vec2 box{app.win_width / 2.0f, app.win_height / 2.0f};
    s.alertBg = addPlate(s, box, kPlateSize, engine::colors::black, 3000);
    s.alertBg->setOpacity(200);
    s.alertLabel[0] = addLabel(s, texts.line0, {box.x, box.y + texts.line0Rise}, 32, 3001);
    if (texts.line1)
        s.alertLabel[1] = addLabel(s, texts.line1, {box.x, box.y + texts.line0Rise - 40}, 32, 3001);
    for (int k = 0; k < kButtons; ++k) {
        const engine::Vec2 pos{box.x, box.y + 10 - 120 * static_cast<float>(k)};
        s.alertButton[k] = addPlate(s, pos, kButtonSize, kButtonColor, 3001);
        s.alertButton[k]->setOpacity(200);
        s.alertButtonLabel[k] = addLabel(s, texts.captions[k], pos, 32, 3002);
    }
}

void hideBox(BattleScene& s) {
    s.modalKbn = screen_state::field;
    s.removeAlertNodes();
}

// The stretched plates' scale is their size.
bool isOnButton(const engine::SpritePtr& button, engine::Vec2 p) {
    return button && button->isShown() &&
           GameApp::checkPos(button->position(), {button->scaleX(), button->scaleY()}, p);
}

// The button the point is on, or -1; every button is tinted back to its colour first.
int buttonUnder(BattleScene& s, engine::Vec2 p) {
    int hit = -1;
    for (int k = 0; k < kButtons; ++k) {
        if (!s.alertButton[k]) continue;
        s.alertButton[k]->setColor(kButtonColor);
        if (hit < 0 && isOnButton(s.alertButton[k], p)) hit = k;
    }
    return hit;
}

// Saves, then fades into the transition scene, which builds the next battle in `nextMode`.
void switchMode(std::int32_t nextMode) {
    auto& app = GameApp::instance();
    app.save();
    app.next_time_attack_kbn = nextMode;
    auto next = TimeAttack::createScene();
    if (!next) {
        std::cerr << "time attack: the transition scene could not be built; staying in this battle\n";
        return;
    }
    engine::Engine::current().director().replaceScene(next, TimeAttack::kFadeSeconds);
}

void tapBox(BattleScene& s, engine::Vec2 p, std::int32_t nextMode) {
    const int k = buttonUnder(s, p);
    if (k < 0) return;
    menu_pages::playSelect();
    if (k == 0) {
        switchMode(nextMode);
    } else {
        hideBox(s);
    }
}

}  // namespace

void time_attack_boxes::showTimeAttackStart(BattleScene& scene) {
    showBox(scene, screen_state::startTimeAttack, kStartBox);
}

void time_attack_boxes::showTimeAttackEnd(BattleScene& scene) {
    showBox(scene, screen_state::endTimeAttack, kEndBox);
}

void time_attack_boxes::hideTimeAttackStart(BattleScene& scene) {
    hideBox(scene);
}

void time_attack_boxes::hideTimeAttackEnd(BattleScene& scene) {
    hideBox(scene);
}

void time_attack_boxes::tapStartBox(BattleScene& scene, engine::Vec2 p) {
    tapBox(scene, p, 1);
}

void time_attack_boxes::tapEndBox(BattleScene& scene, engine::Vec2 p) {
    tapBox(scene, p, 0);
}

void time_attack_boxes::pressBox(BattleScene& scene, engine::Vec2 p) {
    for (const auto& button : scene.alertButton)
        if (button) button->setColor(isOnButton(button, p) ? engine::colors::gray : kButtonColor);
}
