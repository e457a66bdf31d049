// The twelve special moves: names as the banner shows them, the volleys' data, and the volley.

#include "units/special_move_table.hpp"

#include <array>

#include "battle/battle_scene.hpp"
#include "engine/actions.hpp"

namespace special_moves {

namespace {

// Ten effects start 0.2 s apart, from 0.5 s to 2.3 s, and each plays 5 cells of 0.1 s, so the move
// ends at 2.8 s. Each hit takes a tenth of the power: the shares match the count, so the whole
// volley adds up to about the full power.
const Volley kAdventurer{
    .picture = "e_attack_2.png",
    .count = 10,
    .scatter = {100, 128},
    .firstAt = 0.5,
    .every = 0.2,
    .cells = {{240, 240}, 5, 5, kCell},
    .hitSound = "se_maou1_2.mp3",
    .hits = {{0, 10, kOnMaou}},
};

// Two cuts that cross.
const Volley kWarrior{
    .picture = "u_attack_2.png",
    .count = 2,
    .scale = {4, 4},
    .crossed = true,
    .firstAt = 0.5,
    .every = 0.6,
    .cells = {{120, 120}, 9, 9, 0.15},
    .hitSound = "se_kiru.mp3",
    .hits = {{0, 2, kOnMaou}},
};

// Fifteen effects fill slots 0 to 14, which is all that kEffectSlots allows; a higher count needs
// more slots. The last one starts at 0.5 + 0.2 * 14 = 3.3 s.
const Volley kSwordsman{
    .picture = "u_attack_1.png",
    .count = 15,
    .scatter = {100, 128},
    .scale = {2, 2},
    .turned = true,
    .firstAt = 0.5,
    .every = 0.2,
    .cells = {{120, 120}, 5, 5, kCell},
    .hitSound = "se_kensi.mp3",
    .hits = {{0, 15, kOnMaou}},
};

// Bolts a screen wide, stretched to twice their height.
const Volley kPriest{
    .picture = "ougi_7.png",
    .count = 3,
    .z = 2011,
    .scale = {1, 2},
    .firstAt = 1.0,
    .every = 1.0,
    .cells = {{640, 240}, 5, 1, kCell},
    .hideAfter = true,
    .hitSound = "se_yusya.mp3",
    .hits = {{0, 3, kOnMaou}},
};

// The slash is drawn to the right of the demon lord; its number lands on it.
const Volley kSamurai{
    .picture = "u_attack_8.png",
    .offset = {128, 0},
    .z = 2011,
    .scale = {5, 5},
    .sharp = true,
    .firstAt = 2.0,
    .cells = {{180, 120}, 9, 9, kCell},
    .hideAfter = true,
    .linger = 1.0,
    .hitSound = "se_busi.mp3",
    .hits = {{0, 1, kOnMaou}},
    .hitOffset = {-128, 0},
};

const Volley kSorcerer{
    .picture = "ougi_9.png",
    .z = 2011,
    .scale = {4, 4},
    .sharp = true,
    .additive = true,
    .firstAt = 1.0,
    .cells = {{120, 120}, 10, 10, 0.12},
    .hideAfter = true,
    .linger = 1.0,
    .burst = true,
    .burstSound = "se_jujutu2.mp3",
    .hits = {{0, 5, kOnMaou}, {0.2, 5, kOnMaou}, {0.4, 5, kOnMaou}, {0.6, 5, kOnMaou}, {0.8, 5, kOnMaou}},
};

// Three cuts of a sixth each, then the half.
const Volley kHero{
    .picture = "ougi_11.png",
    .offset = {0, 64},
    .z = 1011,
    .scale = {2, 2},
    .firstAt = 1.0,
    .cells = {{240, 240}, 20, 5, kCell},
    .hideAfter = true,
    .linger = 1.0,
    .burst = true,
    .burstSound = "se_ougi11_1.mp3",
    .hitSound = "se_kiru2.mp3",
    .hits = {{0.6, 6, 2012}, {0.8, 6, 2013}, {1.0, 6, 2014}, {1.2, 2, 2022}},
};

// Shells that land one after another, each drawn above the last.
const Volley kPrincess{
    .picture = "ougi_3_2.png",
    .count = 10,
    .scatter = {100, 100},
    .z = 1011,
    .zStep = 1,
    .firstAt = 1.0,
    .every = 0.3,
    .cells = {{240, 240}, 7, 7, kCell},
    .hideAfter = true,
    .linger = 1.0,
    .hitSound = "se_mahou.mp3",
    .hits = {{0, 10, 2012}},
};

// The row index is the kind minus one, and the same number picks the class power, the cut-in
// picture and the trophy, so rows can't be reordered alone. Each row sets either the volley or the
// function and leaves the other null.
const std::array<MoveDef, kKinds> kMoves{{
    {" 冒险者攻击 ", &kAdventurer, nullptr},
    {" 十字斩 ", &kWarrior, nullptr},
    {" 陨石 ", nullptr, playMeteor},
    {" 箭雨 ", nullptr, playArrowRain},
    {" 疾风乱舞 ", &kSwordsman, nullptr},
    {" 影袭 ", nullptr, playShadowStrike},
    {" 制裁闪电 ", &kPriest, nullptr},
    {" 一闪 ", &kSamurai, nullptr},
    {" 禁忌的术式 ", &kSorcerer, nullptr},
    {" 魔力解放 ", nullptr, playManaRelease},
    {" 誓约胜利之剑 ", &kHero, nullptr},
    {" 援护炮击 ", &kPrincess, nullptr},
}};

}  // namespace

const MoveDef& moveDef(int kind) {
    // Kind 3 reads row 2, the meteor; 0 or 13 reads row 0 instead of running off the array.
    return kMoves[kind >= 1 && kind <= kKinds ? static_cast<std::size_t>(kind - 1) : 0];
}

// Everything is made and scheduled in this one call. The count must be at least 1, because the
// last effect's removal is what ends the move.
void playVolley(const Setup& m, const Volley& v) {
    for (int i = 0; i < v.count; ++i) {
        const engine::Vec2 at = scatter(m.maou + v.offset, v.scatter);
        auto e = addEffect(m, i, v.picture, at, v.z + v.zStep * i);
        e->setScale(v.scale.x, v.scale.y);
        if (v.turned) e->setRotation(360 * drawR());
        if (v.crossed && i % 2 == 1) e->setFlipX(true);
        if (v.sharp) e->setFilter(engine::Filter::nearest);
        if (v.additive) e->setBlendMode(engine::BlendMode::additive);

        // Each effect waits from the common start, not from the one before it: with firstAt 1.0
        // and every 1.0 the three bolts show at 1, 2 and 3 s.
        Steps steps{engine::hide(), engine::wait(v.firstAt + v.every * i), engine::show()};
        if (v.burst) {
            steps.push_back(burst(m, e, v.burstSound, v.hits, v.hitSound, aimAt(e, v.hitOffset)));
        } else {
            // The amounts are drawn here, while the sequence is built. A hit's `after` isn't read
            // on this path, so a volley with delayed hits has to set `burst`.
            for (const Hit& hit : v.hits)
                steps.push_back(
                    hitStep(m, shareOf(m.power, hit.shares), hit.kind, v.hitSound, aimAt(e, v.hitOffset)));
        }
        steps.push_back(cells(v.picture, v.cells));
        if (v.hideAfter) steps.push_back(engine::hide());
        if (v.linger > 0) steps.push_back(engine::wait(v.linger));
        // This has to be the last step, since removing the effect stops its own sequence. All
        // effects live equally long, so the one that starts last also leaves last and can end the
        // move for the others.
        steps.push_back(removeEffects(m, {i}, i == v.count - 1));
        e->runAction(engine::sequence(std::move(steps)));
    }
}

}  // namespace special_moves
