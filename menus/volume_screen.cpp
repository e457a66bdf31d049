// The volume screen behind the field's sound button: music and effects, each in steps of a quarter
// between silent and full, applied at once and stored with the next save.
//
// The screen has no veil and leaves the screen state at 0; while it is open (etcKbn 3) touch-end and
// touch-move serve only its four arrows and its close caption, whose hit boxes are fixed.

#include "menus/volume_screen.hpp"

#include <algorithm>
#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"
#include "menus/menu_pages.hpp"

using battle_layout::removeNode;

namespace {

constexpr std::int32_t kOpen = 3;
constexpr engine::Vec2 kBgAt{180, 750};
constexpr int kBgZ = 3000;
constexpr int kRowZ = 3001;
constexpr int kCloseZ = 30001;
constexpr float kTextSize = 30;

// Row 0's name relative to the background; row 1's name below it; the row's parts right of its name.
constexpr engine::Vec2 kFirstNameOffset{-86, 50};
constexpr float kRowStep = 50;
constexpr float kDownX = 80;
constexpr float kValueX = 140;
constexpr float kUpX = 210;
constexpr float kCloseBelow = 50;

// Label slots of a row.
constexpr int kName = 0;
constexpr int kDown = 1;
constexpr int kValue = 2;
constexpr int kUp = 3;

constexpr float kStep = 0.25f;
constexpr engine::Size kArrowBox{60, 50};   // ± 30 and ± 25
constexpr engine::Size kCloseBox{120, 50};  // ± 60 and ± 25

const char* const kRowNames[2] = {"ＢＧＭ", "效果音"};

float& rowVolume(int row) {
    auto& app = GameApp::instance();
    return row == 0 ? app.bgm_vol : app.se_vol;
}

std::string valueText(float volume) {
    std::string text = " ";
    text += std::to_string(static_cast<int>(volume * 100));
    text += " %";
    return text;
}

bool hits(const engine::LabelPtr& label, engine::Size box, engine::Vec2 p) {
    return label && GameApp::checkPos(label->position(), box, p);
}

void removeLabels(BattleScene& s) {
    for (auto& row : s.volLabel)
        for (auto& label : row) removeNode(label);
    removeNode(s.volCloseLabel);
    removeNode(s.volBg);
}

// The arrows in testing order: music "<", music ">", effects "<", effects ">".
struct Arrow {
    int row;
    int slot;
    float step;
};
constexpr Arrow kArrows[4] = {{0, kDown, -kStep}, {0, kUp, kStep}, {1, kDown, -kStep}, {1, kUp, kStep}};

void tint(const engine::LabelPtr& label, engine::Color3 colour) {
    if (label) label->setColor(colour);
}

}  // namespace

void volume_screen::showVolChange(BattleScene& s) {
    s.etcKbn = kOpen;
    removeLabels(s);
    s.volBg = battle_layout::addSprite(s, "vol_bg.png", kBgAt, kBgZ);
    const engine::Vec2 bg = s.volBg->position();
    for (int row = 0; row < 2; ++row) {
        const engine::Vec2 name{bg.x + kFirstNameOffset.x, bg.y + kFirstNameOffset.y - kRowStep * row};
        auto& labels = s.volLabel[row];
        labels[kName] = battle_layout::addOutlinedLabel(s, kRowNames[row], name, kTextSize, kRowZ);
        labels[kDown] = battle_layout::addOutlinedLabel(s, "<", {name.x + kDownX, name.y}, kTextSize, kRowZ);
        labels[kValue] = battle_layout::addOutlinedLabel(s, valueText(rowVolume(row)),
                                                         {name.x + kValueX, name.y}, kTextSize, kRowZ);
        labels[kUp] = battle_layout::addOutlinedLabel(s, ">", {name.x + kUpX, name.y}, kTextSize, kRowZ);
    }
    s.volCloseLabel =
        battle_layout::addOutlinedLabel(s, "关闭", {bg.x, bg.y - kCloseBelow}, kTextSize, kCloseZ);
}

void volume_screen::hideVolChange(BattleScene& s) {
    removeLabels(s);
    s.etcKbn = 0;
}

void volume_screen::tap(BattleScene& s, engine::Vec2 p) {
    for (const Arrow& a : kArrows) tint(s.volLabel[a.row][a.slot], engine::colors::white);
    tint(s.volCloseLabel, engine::colors::white);
    for (const Arrow& a : kArrows) {
        if (!hits(s.volLabel[a.row][a.slot], kArrowBox, p)) continue;
        float& volume = rowVolume(a.row);
        volume = std::clamp(volume + a.step, 0.0f, 1.0f);
        if (s.volLabel[a.row][kValue]) s.volLabel[a.row][kValue]->setText(valueText(volume));
        GameApp::instance().changeVol();
        // After the change, so that the sound is heard at the new effects volume.
        menu_pages::playSelect();
        return;
    }
    if (hits(s.volCloseLabel, kCloseBox, p)) {
        menu_pages::playSelect();
        hideVolChange(s);
    }
}

void volume_screen::press(BattleScene& s, engine::Vec2 p) {
    for (const Arrow& a : kArrows) {
        const auto& label = s.volLabel[a.row][a.slot];
        tint(label, hits(label, kArrowBox, p) ? engine::colors::gray : engine::colors::white);
    }
    tint(s.volCloseLabel, hits(s.volCloseLabel, kCloseBox, p) ? engine::colors::gray : engine::colors::white);
}
