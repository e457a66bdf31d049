// The repertoire of the demon lord maou_kbn 4. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

// 毒雨 pours down, draws back and pours again: cells 0..10, 11 down to 3, then 2..11.
std::vector<int> pourOrder() {
    std::vector<int> order;
    for (int c = 0; c <= 10; ++c) order.push_back(c);
    for (int c = 11; c >= 3; --c) order.push_back(c);
    for (int c = 2; c <= 11; ++c) order.push_back(c);
    return order;
}

const Frames kPoisonRain{
    .file = "e_attack5_1.png", .cell = {320, 120}, .count = 30, .strip = Strip::column, .order = pourOrder()};
const Frames kTentacle{
    .file = "e_attack5_2.png", .cell = {240, 240}, .count = 10, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kTsunami{.file = "e_attack5_3.png", .cell = {320, 120}, .count = 9, .strip = Strip::column};
const Frames kWaterBind{
    .file = "e_attack5_4.png", .cell = {240, 240}, .count = 15, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kLongSlash{.file = "e_attack5_5.png", .cell = {120, 180}, .count = 9};
const Frames kCombo{.file = "e_attack5_6.png", .cell = {180, 120}, .count = 9};

}  // namespace

const Repertoire& maou_attack::repertoire5() {
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"毒雨",  // one downpour over the whole field, striking every 0.4 s
             {{.effect = {.frames = kPoisonRain,
                          .sound = "se_maou5_1.mp3",
                          .hits = {0.2, 0.6, 1.0, 1.4, 1.8, 2.2, 2.6, 3.0},
                          .scale = {5.5, 5.5},
                          .additive = true},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 500};
                   }}}},
            {"触手",
             {{.count = 8,
               .effect = {.frames = kTentacle, .sound = "se_kiru.mp3", .hits = {0.4}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 80 + 400 * r(), 220 + 500 * r()};
                   },
               .every = 0.3}}},
            {"海啸",
             {{.count = 2,
               .effect = {.frames = kTsunami, .sound = "se_maou5_3.mp3", .hits = {0.2, 0.5}, .scale = {3, 3}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 300 + 400 * r()};
                   },
               .every = 1}}},
            {"水之束缚",
             {{.count = 6,
               .effect = {.showAt = 0.2,
                          .frames = kWaterBind,
                          .sound = "se_maou5_4.mp3",
                          .hits = {0.3, 0.6, 0.9, 1.2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 60 + 400 * r(), 220 + 500 * r()};
                   },
               .every = 0.1,
               .voice = Voice::firstOnly}}},
            {"亚索",
             {{.effect = {.showAt = 0.5,
                          .frames = kLongSlash,
                          .sound = "se_kiru.mp3",
                          .hits = {0.3},
                          .scale = {4, 4}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 120, g.my};
                   }}}},
            {"连击",
             {{.count = 5,
               .effect = {.frames = kCombo, .sound = "se_kiru.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 50 + 400 * r(), 240 + 500 * r()};
                   },
               .every = 0.3}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack5(BattleField& f) {
    return perform(f, repertoire5(), drawKind());
}
