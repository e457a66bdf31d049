// The repertoire of the demon lord maou_kbn 7. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

const Frames kWrath{
    .file = "e_attack8_1.png", .cell = {240, 240}, .count = 15, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kEarth{.file = "e_attack8_2.png", .cell = {240, 240}, .count = 9};
const Frames kVine{.file = "e_attack8_3.png", .cell = {320, 120}, .count = 10, .strip = Strip::column};
const Frames kRotBreath{.file = "e_attack8_4.png", .cell = {240, 240}, .count = 8};
const Frames kInfatuation{.file = "e_attack2_4.png", .cell = {640, 240}, .count = 7, .strip = Strip::column};
const Frames kDrain{.file = "e_attack8_6.png", .cell = {120, 120}, .count = 10};

constexpr float kVineRows[] = {700, 480, 260};
constexpr float kInfatuationRows[] = {120, -120, 0};
constexpr int kWrathDepth = 2000;

// 自然之怒: twelve bursts anywhere on the field, each drawn at a depth of its own among the
// monsters rather than over them.
void natureWrath(BattleField& f, const Ground&, int kind, double start) {
    for (int i = 0; i < 12; ++i) {
        const V at{640 * r(), 800 * r()};
        const int depth = static_cast<int>(240 + 500 * r());
        addEffect(f, {.kind = kind,
                      .at = at,
                      .showAt = start + 0.2 * i,
                      .frames = kWrath,
                      .sound = "se_maou8_1.mp3",
                      .hits = {0.5, 0.7, 0.9, 1.1},
                      .z = kWrathDepth - depth});
    }
}

// 腐败的吐息: four rows fanning out from the demon lord, row j of j + 1 clouds, each row at once.
void rotBreath(BattleField& f, const Ground& g, int kind, double start) {
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k <= j; ++k)
            addEffect(f, {.kind = kind,
                          .at = {g.mx + 80 + 120.0f * j, g.my + 80.0f * j - 160.0f * k},
                          .showAt = start + 0.5 * j,
                          .frames = kRotBreath,
                          .sound = k == 0 ? "se_maou1_4.mp3" : "",
                          .hits = {0.3}});
}

}  // namespace

const Repertoire& maou_attack::repertoire8() {
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"自然之怒", {}, &natureWrath},
            {"大地之力",  // three rows of four pillars, a row a second
             {{.count = 12,
               .effect = {.frames = kEarth, .sound = "se_maou2_4.mp3", .hits = {0.3}},
               .at =
                   [](const Ground& g, int i) {
                       const int column = i / 4;
                       return V{g.mx + 80 + 200.0f * static_cast<float>(column), 280 + 140.0f * (i % 4)};
                   },
               .group = 4,
               .every = 1,
               .within = 0.1,
               .voice = Voice::firstOfGroup}}},
            {"藤蔓鞭",
             {{.count = 3,
               .effect = {.frames = kVine, .sound = "se_kiru.mp3", .hits = {0.5}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.w / 2, kVineRows[i]};
                   },
               .every = 0.8}}},
            {"腐败的吐息", {}, &rotBreath},
            {"畸幻迷恋",
             {{.count = 3,
               .effect = {.frames = kInfatuation,
                          .sound = "se_maou2_4.mp3",
                          .hits = {0.2, 0.5},
                          .firstCorner = engine::Size{240, 240}},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.w / 2, g.my + kInfatuationRows[i]};
                   },
               .every = 0.8}}},
            {"生命力吸收",  // seven drains closing in on the demon lord
             {{.count = 7,
               .effect = {.frames = kDrain,
                          .sound = "se_maou8_6.mp3",
                          .hits = {0.3, 0.5, 0.7},
                          .scale = {2, 2},
                          .additive = true},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.mx + 500 - 60.0f * i, 240 + 500 * r()};
                   },
               .every = 0.4}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack8(BattleField& f) {
    return perform(f, repertoire8(), drawKind());
}
