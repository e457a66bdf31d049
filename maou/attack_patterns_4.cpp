// The repertoire of the demon lord maou_kbn 3. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

const Frames kBeating{.file = "e_attack_2.png", .cell = {240, 240}, .count = 5};
const Frames kWarCry{
    .file = "e_attack4_2.png", .cell = {240, 240}, .count = 15, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kBlazeSheet{
    .file = "e_attack4_3.png", .cell = {192, 192}, .count = 20, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kRoar{.file = "e_attack4_4.png", .cell = {180, 120}, .count = 9};
const Frames kRush{.file = "e_attack4_5.png", .cell = {240, 240}, .count = 7};
const Frames kRampage{.file = "u_attack_12.png", .cell = {240, 240}, .count = 7};

// 暴走's two ways of spreading its five blows around its centre; one is chosen for the attack.
constexpr V kRampageSpots[2][5] = {
    {{120, 0}, {360, 0}, {240, 140}, {240, -140}, {240, 0}},
    {{120, 140}, {360, 140}, {120, -140}, {360, -140}, {240, 0}},
};

// 怒吼: two claws one above the other, at a height drawn once for both.
void roar(BattleField& f, const Ground& g, int kind, double start) {
    const float y0 = static_cast<float>(static_cast<int>(220 + 360 * r()));
    buildVolleys(
        f, g, kind, start,
        {{.count = 2,
          .effect = {.showAt = 0.5, .frames = kRoar, .sound = "se_kiru.mp3", .hits = {0.3}, .scale = {3, 3}},
          .at =
              [y0](const Ground& at, int i) {
                  return V{at.mx + 250, y0 + 200.0f * i};
              },
          .every = 0.1,
          .voice = Voice::firstOnly}});
}

// 暴走: five blows in one of two patterns, the pattern drawn once.
void rampage(BattleField& f, const Ground& g, int kind, double start) {
    const int pattern = static_cast<int>(2 * r());
    buildVolleys(f, g, kind, start,
                 {{.count = 5,
                   .effect = {.frames = kRampage, .sound = "se_enemy_attack.mp3", .hits = {0.2}},
                   .at =
                       [pattern](const Ground& at, int i) {
                           return V{at.mx + 50, at.my - 30} + kRampageSpots[pattern][i];
                       },
                   .every = 0.3}});
}

}  // namespace

const Repertoire& maou_attack::repertoire4() {
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"痛殴",
             {{.effect = {.frames = kBeating, .sound = "se_maou4_1.mp3", .hits = {0.2}, .scale = {1.5, 1.5}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 100 + 300 * r(), 260 + 500 * r()};
                   }}}},
            {"雄叫",
             {{.effect = {.frames = kWarCry,
                          .sound = "se_maou4_2.mp3",
                          .hits = {0.2, 0.4, 0.6, 0.8, 1.0},
                          .scale = {1.5, 1.5},
                          .additive = true},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 240, g.my};
                   }}}},
            {"爆炎",  // three columns, each a low blast and then a high one
             {{.count = 6,
               .effect = {.frames = kBlazeSheet,
                          .sound = "se_maou4_3.mp3",
                          .hits = {0.8, 1.2, 1.6},
                          .scale = {2, 2}},
               .at =
                   [](const Ground& g, int i) {
                       const int pair = i / 2;
                       return V{g.mx + 100 + 140.0f * static_cast<float>(pair), i % 2 == 0 ? 330.0f : 780.0f};
                   },
               .group = 2,
               .every = 1,
               .within = 0.1}}},
            {"怒吼", {}, &roar},
            {"突进",
             {{.count = 4,
               .effect = {.showAt = 0.5,
                          .frames = kRush,
                          .sound = "se_maou4_5.mp3",
                          .hits = {0.3},
                          .scale = {2, 1}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 100 + 180 * r(), 200 + 500 * r()};
                   },
               .every = 0.4}}},
            {"暴走", {}, &rampage},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack4(BattleField& f) {
    return perform(f, repertoire4(), drawKind());
}
