// The swordsman: a nine-cell swing, two slashes (40 % and 60 % of the roll) and a hop in place.

#include <array>
#include <string>

#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

// The second slash: cells of 120 x 180 read from the bottom of its sheet up.
constexpr const char* kSecondSlash = "u_attack_5_1.png";
constexpr int kSecondSlashCells = 9;
constexpr float kSecondSlashWidth = 120;
constexpr float kSecondSlashHeight = 180;
// Top edge of the lowest cell: nine cells of 180 make 1620, less one cell is 1440. Cell 0 is read
// there and cell 8 at 1440 - 8 * 180 = 0.
constexpr float kSecondSlashBottom = 1440;
constexpr double kBetweenSlashes = 0.3;

// The repeated cell holds the blade still for 0.4 s in the middle of the swing.
constexpr auto kSwing = unit_pictures::cellRects(
    {{0, 128}, {64, 128}, {128, 128}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {64, 0}, {128, 0}});
constexpr auto kHop = unit_pictures::cellRects({{0, 64}, {64, 64}, {128, 64}});

constexpr std::array<engine::Rect, kSecondSlashCells> kSecondSlashRects = [] {
    std::array<engine::Rect, kSecondSlashCells> rects{};
    for (int i = 0; i < kSecondSlashCells; ++i)
        rects[static_cast<std::size_t>(i)] = {0,
                                              kSecondSlashBottom - kSecondSlashHeight * static_cast<float>(i),
                                              kSecondSlashWidth, kSecondSlashHeight};
    return rects;
}();

// Interned once; its name is the interned string, good for the whole run.
const engine::PictureName& secondSlash() {
    static const engine::PictureName picture{std::string(kSecondSlash)};
    return picture;
}

}  // namespace

void unit_attack::attackKensi(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    // The swing starts at 0.375 H + 1.4, so the first slash falls 0.2 later, as the third cell
    // comes up.
    const double tHit = 0.375 * c.H + 1.6;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.pose(3, kSwing));
    unit.push_back(c.wait(c.unit, 0.5));
    const Step hopPose = c.pose(2, kHop);
    // No distance, only height: half the usual hop, 64, coming down where it began.
    const Step hop = c.unit.jump(c.sec(kHopSeconds), {0, 0}, kHopHeight / 2, true);
    unit.push_back(c.unit.spawn({hopPose, hop}));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    recover(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    const Part weapon = addIconWeapon(c);
    // Tilted only for the first 0.1 s on show; the rotateTo below levels it.
    weapon.sprite->setRotation(24);
    CycleProgram& w = weapon.steps;
    // The weapon is lifted by 56 while hidden, so it reappears raised and chops down 66 in 0.14 s,
    // ending at tHit + 1.18, just before the second slash. The unit's dropBuki may take it away
    // during the last wait, which ends these steps early.
    w.sequence({c.wait(w, tHit), w.show(), c.wait(w, 0.1), w.moveBy(0, {-16, -12}), w.rotateTo(0, 0),
                c.wait(w, 0.44), w.hide(), c.wait(w, 0.5), w.moveBy(0, {0, 56}), w.show(),
                w.moveBy(c.sec(0.14), {0, -66}), c.wait(w, 3), releaseBuki(weapon)});
    run(c, weapon);

    const HitAmounts hits = c.hits();
    const Part effect = addStripEffect(c, c.target + c.look.effectOffset, kEffectZ);
    CycleProgram& e = effect.steps;
    // The first strip lasts nine cells, 0.9 s, so with the 0.3 pause the second slash falls at
    // tHit + 1.2 = 0.375 H + 2.8. That is when the unit's hop begins: swing 0.9 and wait 0.5 after
    // 0.375 H + 1.4.
    e.sequence({c.wait(e, tHit), e.show(), hitStep(c, e, hits[0]), stripCells(c, e, c.pictures.effectCells()),
                e.hide(), c.wait(e, kBetweenSlashes), e.picture(secondSlash().str()), e.show(),
                hitStep(c, e, hits[1]),
                stripCells(c, e, {&secondSlash(), kSecondSlashRects.data(), kSecondSlashCells}),
                releaseEffect(effect)});
    run(c, effect);

    runUnit(c);
}
