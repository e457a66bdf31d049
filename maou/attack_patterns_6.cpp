// The repertoire of the demon lord maou_kbn 5. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

// Supplies one lord's attacks as data: the picture constants feed a table of six moves, and the
// entry point at the end passes that table, with a newly drawn kind, to perform. The table stores
// functions for the positions, not the positions themselves, so each place is worked out from the
// Ground handed in at the time. A move may hold several effect entries, as the gaze does with its
// eye and beam.
const Frames kTentacleColumn{
    .file = "e_attack6_1.png", .cell = {320, 120}, .count = 10, .strip = Strip::column};
const Frames kEye{.file = "e_attack_5_1.png", .cell = {120, 120}, .count = 10};
// Sets its own seconds, as kEvilEye does; the other pictures here keep the default from Frames.
const Frames kBeam{.file = "e_attack_5_2.png", .cell = {192, 192}, .count = 5, .seconds = 0.12};
const Frames kLure{
    .file = "e_attack6_3.png", .cell = {240, 240}, .count = 10, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kEvilEye{.file = "e_attack6_4.png", .cell = {60, 60}, .count = 10, .seconds = 0.12};
const Frames kMist{.file = "e_attack6_5.png", .cell = {120, 180}, .count = 10};
// Fifteen cells at five to a row fill three rows, so count and sheetColumns must change together
// with the picture.
const Frames kHunt{
    .file = "e_attack6_6.png", .cell = {240, 240}, .count = 15, .strip = Strip::sheet, .sheetColumns = 5};

}  // namespace

const Repertoire& maou_attack::repertoire6() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. It reads the constants above, which must already be
    // initialised by then.
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"触手",
             {{.count = 3,
               .effect = {.frames = kTentacleColumn, .sound = "se_kiru.mp3", .hits = {0.4}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.w / 2, 240 + 500 * r()};
                   },
               .every = 0.6}}},
            {"眼光",  // an eye opens before the demon lord, then its gaze sweeps the field
             {{.effect = {.frames = kEye, .sound = "se_maou1_5_1.mp3", .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 100, g.my - 32};
                   }},
              {.effect = {.showAt = 0.8,
                          .frames = kBeam,
                          .sound = "se_maou1_5_2.mp3",
                          .hits = {0.1, 0.3},
                          .scale = {4, 16},
                          .mirrored = true},
               .at =
                   [](const Ground& g, int) {
                       // Uses the same 32 offset in y as the eye, so the beam stays level with it;
                       // move one and the other must follow.
                       return V{g.mx + 280, g.my - 32};
                   }}}},
            {"冥界诱惑",  // pairs, one low and one high, stepping away from the demon lord
             {{.count = 6,
               .effect = {.frames = kLure, .sound = "se_maou6_3.mp3", .hits = {0.2, 0.4, 0.6, 0.8}},
               .at =
                   [](const Ground& g, int i) {
                       // Integer division puts two neighbours in one pair: i = 4 and i = 5 both
                       // give pair 2, so both stand at g.mx + 406, the first at 294 and the second
                       // at 666.
                       const int pair = i / 2;
                       return V{g.mx + 166 + 120.0f * static_cast<float>(pair), i % 2 == 0 ? 294.0f : 666.0f};
                   },
               .every = 0.25,
               .voice = Voice::evenOnly}}},
            {"魔眼",
             {{.effect = {.showAt = 0.2,
                          .frames = kEvilEye,
                          .sound = "se_jujutu.mp3",
                          .hits = {0.1, 0.3, 0.5, 0.7, 0.9}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 240, 500};
                   }}}},
            {"魔力之雾",
             {{.count = 20,
               .effect = {.frames = kMist, .sound = "se_maou6_5.mp3", .hits = {0.3}, .additive = true},
               .at =
                   [](const Ground& g, int) {
                       // Two separate draws, so x and y vary independently; the braces fix their
                       // order, x first. Draws of 0.5 and 0.5 give g.mx + 275 and 480.
                       return V{g.mx + 100 + 350 * r(), 220 + 520 * r()};
                   },
               .every = 0.1}}},
            {"狩猎",
             {{.count = 6,
               .effect = {.showAt = 0.3,
                          .frames = kHunt,
                          .sound = "se_maou5_4.mp3",
                          .hits = {0.2, 0.4, 0.6},
                          .additive = true,
                          .firstCorner = engine::Size{180, 120}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 50 + 400 * r(), 240 + 500 * r()};
                   },
               .every = 0.1,
               .voice = Voice::firstOnly}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack6(BattleField& f) {
    return perform(f, repertoire6(), drawKind());
}
