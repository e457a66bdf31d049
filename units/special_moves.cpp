// The special moves: the gauge, the move power, the launch with its cut-in, the start and the end.

#include "units/special_moves.hpp"

#include <array>
#include <limits>
#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/units_table.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "menus/screen_states.hpp"
#include "units/special_move_table.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_formulas.hpp"

namespace special_moves {

namespace {

using battle_layout::removeNode;

// Length of the bar at full charge; the other constant is its fixed thickness.
constexpr float kGaugeLength = 216;
constexpr float kGaugeThickness = 30;
constexpr engine::Color3 kBlue{0, 0, 255};
constexpr engine::Color3 kGreen{0, 255, 0};
constexpr engine::Color3 kOrange{255, 94, 25};
constexpr engine::Color3 kRed{255, 0, 0};

constexpr int kLightBurstCells = 20;
constexpr double kLightBurstSeconds = 0.05;
constexpr float kCutinScale = 1.2f;
constexpr double kCutinSlide = 0.5;

// Each limit belongs to the next colour: exactly 0.25 is green, 0.5 orange, and 0.75 or more red.
engine::Color3 gaugeColour(float f) {
    if (f < 0.25f) return kBlue;
    if (f < 0.5f) return kGreen;
    if (f < 0.75f) return kOrange;
    return kRed;
}

std::string lightBurstCell(int n) {
    std::string name = "pipo-lightburst";
    if (n < 100) name += '0';
    if (n < 10) name += '0';
    name += std::to_string(n);
    name += ".png";
    return name;
}

// Half 0 is the upper picture and 1 the lower, so kind 3 uses cutin_u_3_0.png and cutin_u_3_1.png.
std::string cutinPicture(int kind, int half) {
    std::string name = "cutin_u_";
    name += std::to_string(kind);
    name += '_';
    name += std::to_string(half);
    name += ".png";
    return name;
}

// The race plays every class in turn; otherwise a random unlocked class, the adventurer when the
// store unlocked none.
int chooseKind(BattleScene& s) {
    auto& app = GameApp::instance();
    // The counter runs from 0 to 11 and is read before it advances, so the kinds come as 1 to 12
    // and then 1 again. No random number is drawn here.
    if (app.time_attack_kbn == 1) {
        const int kind = s.timeAttackOugiNo + 1;
        s.timeAttackOugiNo = s.timeAttackOugiNo < kKinds - 1 ? s.timeAttackOugiNo + 1 : 0;
        return kind;
    }
    // The unlocked kinds are packed at the front and n counts them. With classes 1, 3 and 4
    // unlocked the list starts 1, 3, 4; r = 0.5 gives 1.5, cut to index 1, so kind 3 is played.
    std::array<int, kKinds> unlocked{};
    int n = 0;
    for (int c = 0; c < kKinds; ++c)
        if (app.getUnitSeisanLv(c) >= 1) unlocked[static_cast<std::size_t>(n++)] = c + 1;
    if (n == 0) return 1;
    const float r = drawR();
    int pick = static_cast<int>(r * static_cast<float>(n));
    // A draw just below 1 rounds to 1 in single precision.
    if (pick >= n) pick = n - 1;
    return unlocked[static_cast<std::size_t>(pick)];
}

// Runs before a new cut-in is built, so that no old node is left behind, and again when the move
// starts.
void clearCutin(BattleScene& s) {
    removeNode(s.cutinUpper);
    removeNode(s.cutinLower);
    removeNode(s.ougiEmblem);
    removeNode(s.dimOverlay);
}

// Twenty cells of 0.05 s play for one second. A cell of 320 x 240, turned by 90 degrees and scaled
// by 4, covers 960 across and 1280 up.
void showLightBurst(BattleScene& s) {
    const auto& app = GameApp::instance();
    const int middle = app.win_width / 2;
    const engine::Vec2 at{static_cast<float>(middle), static_cast<float>(app.field_y)};
    s.dimOverlay = battle_layout::addSprite(s, lightBurstCell(1), {0, 0, 320, 240}, at, 2100);
    s.dimOverlay->setRotation(90);
    s.dimOverlay->setScale(4);
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(kLightBurstCells);
    for (int n = 1; n <= kLightBurstCells; ++n) frames.push_back({lightBurstCell(n), {0, 0, 320, 240}});
    s.dimOverlay->runAction(engine::animate(frames, kLightBurstSeconds));
}

void showCutin(BattleScene& s, int kind) {
    const int half = GameApp::instance().win_width / 2;
    const auto middle = static_cast<float>(half);
    // The halves start beyond opposite sides and meet in the middle after 0.5 s, drawn above the
    // light burst at 2100.
    s.cutinUpper = battle_layout::addSprite(s, cutinPicture(kind, 0), {-400, 700}, 2200);
    s.cutinUpper->setFlipX(true);
    s.cutinUpper->setScale(kCutinScale);
    s.cutinUpper->runAction(engine::moveTo(kCutinSlide, {middle, 700}));
    s.cutinLower = battle_layout::addSprite(s, cutinPicture(kind, 1), {1040, 300}, 2200);
    s.cutinLower->setScale(kCutinScale);
    s.cutinLower->runAction(engine::moveTo(kCutinSlide, {middle, 300}));

    s.ougiEmblem = battle_layout::addSprite(s, "ougi.png", {middle, 500}, 2201);
    s.ougiEmblem->setScale(6);
    s.ougiEmblem->setVisible(false);
    // The waits and the shrink add up to 0.2 + 0.3 + 1.0 = 1.5 s. ougiStart removes this very
    // emblem, so the call has to stay the last step.
    s.ougiEmblem->runAction(
        engine::sequence({engine::wait(0.2), engine::show(), engine::scaleTo(0.3, 1.5f), engine::wait(1.0),
                          s.callScene([kind](BattleScene& scene) { ougiStart(scene, kind); })}));
}

void showNameBanner(BattleScene& s, const char* name) {
    const auto& app = GameApp::instance();
    // Three quarters across the screen: a width of 640 gives 320 + 160 = 480.
    const int x = app.win_width / 2 + app.win_width / 4;
    const engine::Vec2 at{static_cast<float>(x), 700};
    s.ougiNameBg1 = battle_layout::addSprite(s, "waza_bg1.png", at, 2011);
    s.ougiNameBg1->setColor(kBlue);
    s.ougiNameBg2 = battle_layout::addSprite(s, "waza_bg2.png", at, 2012);
    s.ougiNameLabel = battle_layout::addOutlinedLabel(s, name, at, 20, 2013);
}

}  // namespace

// The half steps are cut off, so it takes two levels to gain one: from a base of 10, levels 3 and
// 4 both give 11.
std::int64_t ougiMultiplier(std::int32_t lv) {
    return unit_formulas::truncToInt64(unit_ougi_kihon + static_cast<float>(lv - 1) * 0.5f);
}

// A share of 100 gives 80 for r = 0 and 100 for r = 0.5. Only the random part passes through
// single precision; the fixed 80 % is computed in double.
std::int64_t shareHit(std::int64_t share, float r) {
    const float spread = static_cast<float>(share) * r;
    return unit_formulas::truncToInt64(0.8 * static_cast<double>(share) + 0.4 * static_cast<double>(spread));
}

std::int64_t getOugi(const BattleField& field, int c) {
    // Checked before the level array is indexed with c.
    if (c < 0 || c >= kKinds) return 0;
    std::int64_t d = 0;
    // A product too large for 64 bits becomes the largest value instead of wrapping round.
    if (__builtin_mul_overflow(unit_attack::getDamage(field, c),
                               ougiMultiplier(GameApp::instance().ougi_lv[c]), &d))
        return std::numeric_limits<std::int64_t>::max();
    return d;
}

void showOugi(BattleScene& s) {
    if (!s.ougiGauge) return;
    const std::int32_t charge = GameApp::instance().ougi_cnt;
    const float f = static_cast<float>(charge) / static_cast<float>(GameApp::kOugiMax);
    // The bar is a stretched white dot; dividing by its size keeps it right whatever the pack drew.
    const engine::Size pixel = s.ougiGauge->contentSize();
    // With a dot 4 wide and half the charge the scale is 0.5 * 216 / 4 = 27, a bar 108 long. A
    // size of 0 is replaced by 1 to avoid dividing by zero.
    s.ougiGauge->setScale(f * kGaugeLength / (pixel.width > 0 ? pixel.width : 1),
                          kGaugeThickness / (pixel.height > 0 ? pixel.height : 1));
    s.ougiGauge->setColor(gaugeColour(f));
    if (s.ougiMark) s.ougiMark->setVisible(charge > GameApp::kOugiMax - 1);
}

void ougiHatudou(BattleScene& s) {
    auto& app = GameApp::instance();
    // The gauge keeps its full look until the move starts.
    app.ougi_cnt = 0;
    clearCutin(s);
    showLightBurst(s);
    // Picked once and passed on, because in the race each call advances the counter; the trophy,
    // the cut-in and the move must agree on the kind.
    const int kind = chooseKind(s);
    s.awardTrophy(kind + kTrophyBeforeFirst);
    showCutin(s, kind);
    engine::Engine::current().audio().playEffect("se_ougi.mp3");
    s.modalKbn = screen_state::specialMove;
}

void ougiStart(BattleScene& s, int kind) {
    clearCutin(s);
    showOugi(s);
    if (s.takaraSprite) s.takaraSprite->setVisible(false);
    const MoveDef& def = moveDef(kind);
    showNameBanner(s, def.name);
    // Falls back to the first class just as moveDef does, so an unknown kind gets the power that
    // belongs to the move it plays.
    const int c = kind >= 1 && kind <= kKinds ? kind - 1 : 0;
    // Power and position are fixed here for the whole move; without a demon lord sprite the
    // position is the origin.
    const Setup m{s, getOugi(s, c), s.maouSprite ? s.maouSprite->position() : engine::Vec2{}};
    if (def.volley != nullptr)
        playVolley(m, *def.volley);
    else
        def.solo(m);
}

void ougiEnd(BattleScene& s) {
    removeNode(s.ougiNameBg1);
    removeNode(s.ougiNameBg2);
    removeNode(s.ougiNameLabel);
    // Goes through every slot, as a move may end with effects still in place: the arrow rain never
    // removes its arrows itself.
    for (auto& effect : s.ougiEffect) removeNode(effect);
    showOugi(s);
    s.modalKbn = screen_state::field;
}

}  // namespace special_moves
