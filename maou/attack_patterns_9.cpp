// The repertoire of the demon lord maou_kbn 8. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

const Frames kShackle{.file = "e_attack3_3.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kEruption{.file = "e_attack7_5.png", .cell = {240, 240}, .count = 7};
const Frames kStorm{.file = "e_attack9_3.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kGather{.file = "e_attack9_4.png", .cell = {120, 120}, .count = 10};
const Frames kSever{.file = "u_attack_1.png", .cell = {120, 120}, .count = 5};
const Frames kDragonBreath{.file = "e_attack9_6.png", .cell = {180, 180}, .count = 10};

// 聚气: one spark at a centre drawn once, and seven gathering round it a second later.
void gather(BattleField& f, const Ground&, int kind, double start) {
    const int cx = static_cast<int>(240 + 360 * r());
    const int cy = static_cast<int>(240 + 500 * r());
    for (int i = 0; i < 8; ++i) {
        const V at = i == 0 ? V{static_cast<float>(cx), static_cast<float>(cy)}
                            : V{cx - 100 + 200 * r(), cy - 100 + 200 * r()};
        addEffect(f, {.kind = kind,
                      .at = at,
                      .showAt = start + (i == 0 ? 0 : 1 + 0.2 * i),
                      .frames = kGather,
                      .sound = "se_maou9_4_1.mp3",
                      .hits = {0.6},
                      .scale = {2, 2},
                      .additive = true});
    }
}

// 切断: four groups of three cuts in a column, each group round a centre of its own; the first
// and third groups cut the other way.
void sever(BattleField& f, const Ground&, int kind, double start) {
    constexpr float kRise[] = {0, -60, 60};
    for (int group = 0; group < 4; ++group) {
        const int cx = static_cast<int>(200 + 400 * r());
        const int cy = static_cast<int>(240 + 500 * r());
        for (float rise : kRise)
            addEffect(f, {.kind = kind,
                          .at = {static_cast<float>(cx), cy + rise},
                          .showAt = start + 0.6 * group,
                          .frames = kSever,
                          .sound = "se_kiru.mp3",
                          .hits = {0.2},
                          .scale = {2, 2},
                          .mirrored = group % 2 == 0});
    }
}

}  // namespace

const Repertoire& maou_attack::repertoire9() {
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"镣铐",
             {{.count = 5,
               .effect = {.frames = kShackle, .sound = "se_maou1_3.mp3", .hits = {0.3, 0.5}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 240 + 500 * r()};
                   },
               .every = 0.5}}},
            {"爆发",
             {{.count = 10,
               .effect = {.frames = kEruption, .sound = "se_mahou.mp3", .hits = {0.3}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 80 + 400 * r(), 280 + 500 * r()};
                   },
               .every = 0.2}}},
            {"暴风",  // pairs of gales, one high and one low
             {{.count = 6,
               .effect = {.showAt = 0.4, .frames = kStorm, .sound = "se_maou9_3.mp3", .hits = {0.3, 0.6}},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.w / 2, (i % 2 == 0 ? 650 : 240) + 100 * r()};
                   },
               .group = 2,
               .every = 0.5,
               .voice = Voice::evenOnly}}},
            {"聚气", {}, &gather},
            {"切断", {}, &sever},
            {"龙息",  // six rows of three flames, each row a little further out
             {{.count = 18,
               .effect = {.frames = kDragonBreath,
                          .sound = "se_mahou.mp3",
                          .hits = {0.3},
                          .scale = {2, 2},
                          .additive = true},
               .at =
                   [](const Ground& g, int i) {
                       const int group = i / 3;
                       return V{g.mx + 120 + 80.0f * static_cast<float>(group) + 80 * r(),
                                g.my - 160 + 320 * r()};
                   },
               .group = 3,
               .every = 0.4,
               .within = 0.1,
               .voice = Voice::firstOfGroup}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack9(BattleField& f) {
    return perform(f, repertoire9(), drawKind());
}
