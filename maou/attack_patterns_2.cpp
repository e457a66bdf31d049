// The repertoire of the demon lord maou_kbn 1. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

const Frames kAxe{.file = "e_attack2_1.png", .cell = {180, 120}, .count = 9};
const Frames kWindmill{.file = "e_attack2_2.png", .cell = {320, 120}, .count = 10, .strip = Strip::column};
const Frames kIceRain{.file = "e_attack2_3.png", .cell = {240, 240}, .count = 8};
const Frames kEarthRay{.file = "e_attack2_4.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kCharge{.file = "e_attack_2.png", .cell = {240, 240}, .count = 5};
const Frames kShieldBash{.file = "u_attack_12.png", .cell = {240, 240}, .count = 5};

// Fixed screen heights in striking order: high, low, then the middle.
constexpr float kWindmillRows[] = {700, 300, 500};
// Offsets from the demon lord's height, unlike the windmill's rows.
constexpr float kEarthRayRows[] = {80, -180};

}  // namespace

// Effects may outlast .next: the eighth axe shows at 5 + 7 * 0.5 = 8.5 s, after the following
// attack is drawn at 8 s. That attack's own 5 s start holds its effects back until 13 s.
const Repertoire& maou_attack::repertoire2() {
    static const Repertoire kTable{
        .start = 5,
        .banner = 5,
        .next = 8,
        .moves = {{
            {"战斧",
             {{.count = 8,
               .effect = {.frames = kAxe, .sound = "se_kiru2.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 100 + 300 * r(), 200 + 500 * r()};
                   },
               .every = 0.5}}},
            {"风车",
             {{.count = 3,
               .effect = {.frames = kWindmill, .sound = "se_kiru.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int i) {
                       // One row per effect, so .count and the length of kWindmillRows must change
                       // together.
                       return V{g.w / 2, kWindmillRows[i]};
                   },
               .every = 0.5}}},
            {"冰凌雨",
             {{.count = 10,
               .effect = {.frames = kIceRain, .sound = "se_maou2_3.mp3", .hits = {0.2}},
               .at =
                   [](const Ground& g, int) {
                       // Two separate draws scatter the ice; with both at 0.5 it lands at mx +
                       // 280, 450.
                       return V{g.mx + 80 + 400 * r(), 200 + 500 * r()};
                   },
               .every = 0.3}}},
            {"地球射线",
             {{.count = 2,
               .effect = {.frames = kEarthRay, .sound = "se_maou2_4.mp3", .hits = {0.2, 0.4, 0.6}},
               .at =
                   [](const Ground& g, int i) {
                       // The first ray passes at my + 80, the second at my - 180. .count is tied
                       // to the two entries of kEarthRayRows.
                       return V{g.w / 2, g.my + kEarthRayRows[i]};
                   },
               .every = 0.6}}},
            {"突击",  // four blows marching away from the demon lord
             {{.count = 4,
               .effect = {.frames = kCharge, .sound = "se_maou1_2.mp3", .hits = {0.2}},
               .at =
                   [](const Ground& g, int i) {
                       // No draw is used, so the path is the same relative to the demon lord: x is
                       // mx + 100, 220, 340 and 460. The step is half the 240 cell width, so
                       // neighbouring blows overlap.
                       return V{g.mx + 100 + 120.0f * i, g.my};
                   },
               .every = 0.3}}},
            {"盾牌猛击",
             {{.count = 6,
               .effect =
                   {.frames = kShieldBash, .sound = "se_maou1_2.mp3", .hits = {0.2, 0.4}, .rotation = -90},
               .at =
                   [](const Ground& g, int) {
                       // The height follows the demon lord here and leans downwards, from my - 300
                       // towards my + 200; a draw of 0.5 gives my - 50.
                       return V{g.mx + 60 + 200 * r(), g.my - 300 + 500 * r()};
                   },
               .every = 0.3}}},
        }},
    };
    return kTable;
}

// Chosen when maou_kbn is 1 and no time attack is running. The kind is drawn anew per call, so a
// move can repeat; attackOf with n = 2 performs a given kind from the same table.
float maou_attack::enemyAttack2(BattleField& f) {
    return perform(f, repertoire2(), drawKind());
}
