// The awakening mode: the charge icons, the doubled speed for a minute and its end.

#include "maou/awakening.hpp"

#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"

namespace {

// Runs a timed mode on a BattleScene that holds all its state: icons, badge, caption, tint and
// speed. Starting it hides the icons, puts up the badge and hangs the end timer on that badge; the
// timer calls back through the scene to end the mode. Ending restores speed, icons and music. The
// icon count also bounds every index into kskIcon.
constexpr int kIcons = 5;
constexpr engine::Rect kIconCell{360, 720, 24, 24};
constexpr float kIconLeft = 410;
constexpr float kIconStep = 50;
constexpr float kIconScale = 2;
constexpr int kIconZ = 2001;
// Icons and badge sit this far below the status bar's centre.
constexpr float kBelowBar = 58;

constexpr float kBadgeX = 511;
constexpr int kBadgeZ = 2101;
constexpr float kCaptionSize = 28;
constexpr int kCaptionZ = 2102;
constexpr engine::Color3 kRed{255, 0, 0};
constexpr engine::Color3 kBlue{0, 0, 255};
constexpr int kOverlayZ = 2;
constexpr std::uint8_t kOverlayOpacity = 64;

constexpr float kAwakenedSpeed = 2.0f;
constexpr float kNormalSpeed = 1.0f;
constexpr double kAwakeningSeconds = 60;

float iconY(const BattleScene& s) {
    // With no status bar the icons and badge fall back to a y of 0.
    return s.goaldBar1 ? s.goaldBar1->position().y - kBelowBar : 0;
}

void playLooped(const std::string& file) {
    auto& audio = engine::Engine::current().audio();
    audio.stopMusic();
    audio.playMusic(file, true);
}

void removeBadge(BattleScene& s) {
    // The badge carries the end timer, so its actions are stopped before it goes; otherwise an
    // earlier countdown could end a newer run.
    if (s.kskRun) s.kskRun->stopAllActions();
    battle_layout::removeNode(s.kskRun);
    battle_layout::removeNode(s.kskLabel);
    battle_layout::removeNode(s.kskOverlay);
}

}  // namespace

void awakening::showKsk(BattleScene& s) {
    for (int k = 0; k < kIcons; ++k) {
        auto& icon = s.kskIcon[static_cast<std::size_t>(k)];
        // An existing icon is left as it is, including its visibility, so repeated calls add no
        // duplicates.
        if (icon) continue;
        icon = battle_layout::addSprite(s, "icon_set.png", kIconCell,
                                        {kIconLeft + kIconStep * static_cast<float>(k), iconY(s)}, kIconZ);
        icon->setFilter(engine::Filter::nearest);
        icon->setScale(kIconScale);
        icon->setVisible(false);
    }
    if (s.timeAttack) return;
    const int charges = GameApp::instance().ksk_cnt;
    // Charges beyond five add nothing to the row: 7 lights all five icons, 2 lights those at x 410
    // and 460, and 0 lights none.
    for (int k = 0; k < kIcons && k < charges; ++k) s.kskIcon[static_cast<std::size_t>(k)]->setVisible(true);
}

void awakening::startKsk(BattleScene& s) {
    auto& app = GameApp::instance();
    if (s.takaraSprite) s.takaraSprite->setVisible(false);
    playLooped("bgm_ksk.mp3");
    for (auto& icon : s.kskIcon)
        if (icon) icon->setVisible(false);

    // A second start replaces the first one's badge and its end timer.
    removeBadge(s);
    const engine::Vec2 at{kBadgeX, iconY(s)};
    s.kskRun = battle_layout::addSprite(s, "ksk_now.png", at, kBadgeZ);
    s.kskLabel = battle_layout::addOutlinedLabel(s, " 觉醒模式 ", at, kCaptionSize, kCaptionZ);
    s.kskLabel->setColor(kRed);
    s.kskOverlay = battle_layout::addPlate(
        s, {app.win_width / 2.0f, app.win_height / 2.0f},
        {static_cast<float>(app.win_width), static_cast<float>(app.win_height)}, kBlue, kOverlayZ);
    s.kskOverlay->setOpacity(kOverlayOpacity);

    s.speed = kAwakenedSpeed;
    s.kskRun->runAction(engine::sequence(
        {engine::wait(kAwakeningSeconds), s.callScene([](BattleScene& scene) { scene.endKsk(); })}));
    if (s.timeAttackButton) s.timeAttackButton->setVisible(false);
}

void awakening::endKsk(BattleScene& s) {
    // The end can also come before the minute is up, so the pending timer is cancelled first.
    if (s.kskRun) s.kskRun->stopAllActions();
    s.speed = kNormalSpeed;
    // Starting hid every icon, so showing one per remaining charge is enough here: with 2 left,
    // only the first two return.
    showKsk(s);
    removeBadge(s);
    // The button returns only when maou_kbn is above 0, though starting hides it regardless.
    if (GameApp::instance().maou_kbn > 0 && s.timeAttackButton) s.timeAttackButton->setVisible(true);
    std::string music = "bgm_";
    music += std::to_string(s.bgmNo);
    music += ".mp3";
    playLooped(music);
}
