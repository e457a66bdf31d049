// The repertoire of the demon lord maou_kbn 2. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

const Frames kBlaze{.file = "e_attack3_1.png", .cell = {240, 240}, .count = 8};
const Frames kFreeze{.file = "e_attack3_2.png", .cell = {240, 240}, .count = 8};
const Frames kGuardWall{.file = "e_attack3_3.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kIceWall{.file = "e_attack3_4.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kLullaby{.file = "e_attack3_5.png", .cell = {320, 120}, .count = 15, .strip = Strip::column};
const Frames kIceAndFire{.cell = {240, 240}, .count = 8};

}  // namespace

const Repertoire& maou_attack::repertoire3() {
    static const Repertoire kTable{
        .start = 5,
        .banner = 5,
        .next = 8,
        .moves = {{
            {"爆炎",
             {{.count = 6,
               .effect = {.frames = kBlaze, .sound = "se_mahou.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.mx + 140 + 100.0f * i, g.my - 184 + 240 * r()};
                   },
               .every = 0.3}}},
            {"冻结",  // ten columns closing in from the top and the bottom; the right ones lie off screen
             {{.count = 20,
               .effect = {.frames = kFreeze, .sound = "se_maou3_2.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int i) {
                       const int pair = i / 2;
                       const float j = static_cast<float>(pair);
                       return V{g.mx + 100 * j, i % 2 == 0 ? 700 - 100 * j : 220 + 100 * j};
                   },
               .group = 2,
               .every = 0.3,
               .voice = Voice::firstOfGroup}}},
            {"守护之墙",
             {{.count = 3,
               .effect = {.frames = kGuardWall, .sound = "se_maou1_3.mp3", .hits = {0.2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 240 + 500 * r()};
                   },
               .every = 1}}},
            {"冰墙",
             {{.count = 3,
               .effect = {.frames = kIceWall, .sound = "se_maou3_4.mp3", .hits = {0.2, 0.4, 0.6}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 240 + 500 * r()};
                   },
               .every = 1}}},
            {"摇篮曲",
             {{.count = 5,
               .effect = {.frames = kLullaby, .sound = "se_maou3_5.mp3", .hits = {0.2, 0.4, 0.6, 0.8, 1.0}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 180 + 300 * r(), g.my - 200 + 400 * r()};
                   },
               .every = 0.3}}},
            {"冰炎乱舞",  // fire and ice by turns, each with its own sound
             {{.count = 14,
               .effect = {.frames = kIceAndFire, .hits = {0.2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 90 + 400 * r(), 220 + 500 * r()};
                   },
               .every = 0.2,
               .files = {"e_attack3_6_1.png", "e_attack3_6_2.png"},
               .sounds = {"se_mahou.mp3", "se_maou3_2.mp3"}}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack3(BattleField& f) {
    return perform(f, repertoire3(), drawKind());
}
