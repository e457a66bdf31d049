// The time-attack boss's repertoire. Each move is one row of its table: how many effects, their
// picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my is
// the boss's position, g.w the screen width, r() a fresh draw per use.

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"
#include "maou/attack_patterns_1.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

// No picture is named here because 斩击 lists two in its .files, one for each layer of a strike.
const Frames kSlash{.cell = {120, 120}, .count = 9};
const Frames kStorm{.file = "e_attack9_3.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kJudgement{.file = "e_attack5_5.png", .cell = {120, 180}, .count = 9};
const Frames kRuin{.file = "e_attack7_5.png", .cell = {240, 240}, .count = 7};
const Frames kThunder{.file = "u_attack_11.png", .cell = {240, 240}, .count = 8};

// 魔导's circles stand around the boss, left of its blasts.
constexpr V kCircleSpots[] = {{-60, 200}, {0, 120}, {-60, -240}, {0, -160}, {100, -20}};

}  // namespace

// The order of the rows carries meaning, since a move is chosen by its number. The .next delay
// runs from the moment an attack is made, not from its last effect: 召雷 starts at 3 s and shows its
// last bolt 3.2 s later, at 6.2 s, when the following attack has already been drawn at 6 s. That
// one still has its own 3 s start, so its effects wait until 9 s.
const Repertoire& maou_attack::repertoire0() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between attacks. The rows read the frame constants above, so the first call must come after
    // those are initialized.
    static const Repertoire kTable{
        .start = 3,
        .banner = 3,
        .next = 6,
        .moves =
            {
                {
                    {"斩击",  // three spots, each struck twice: the claw layer, then the slash
                     {{.count = 6,
                       .effect = {.frames = kSlash, .sound = "se_kiru.mp3", .hits = {0.4}, .scale = {2, 2}},
                       .at =
                           [](const Ground& g, int i) {
                               // Integer division puts both layers of a strike on one spot: i = 0
                               // and 1 stand at mx + 100, 2 and 3 at mx + 260, 4 and 5 at mx +
                               // 420. The divisor has to stay equal to .group.
                               const int pair = i / 2;
                               return V{g.mx + 100 + 160.0f * static_cast<float>(pair), g.my};
                           },
                       .group = 2,
                       .every = 0.4,
                       .within = 0.2,
                       .files = {"e_attack0_1_2.png", "e_attack0_1_1.png"}}}},
                    {"暴风",  // pairs of gales, one high and one low
                     {{.count = 8,
                       .effect = {.showAt = 0.4,
                                  .frames = kStorm,
                                  .sound = "se_maou9_3.mp3",
                                  .hits = {0.3, 0.6},
                                  .tint = engine::Color3{255, 128, 255}},
                       .at =
                           [](const Ground& g, int i) {
                               // Even indexes take the high lane and odd ones the low. A draw of
                               // 0.5 gives y = 700 or 290, wherever the boss stands.
                               return V{g.w / 2, (i % 2 == 0 ? 650 : 240) + 100 * r()};
                           },
                       .group = 2,
                       .every = 0.5,
                       .voice = Voice::evenOnly}}},
                    {"审判",
                     {{.count = 2,
                       .effect = {.showAt = 0.5,
                                  .frames = kJudgement,
                                  .sound = "se_kiru.mp3",
                                  .hits = {0.2},
                                  .scale = {3, 3}},
                       .at =
                           [](const Ground& g, int i) {
                               // The two stand evenly about the boss's height, at my + 100 for i =
                               // 0 and my - 100 for i = 1.
                               return V{g.mx + 140, g.my + 100 - 200.0f * i};
                           },
                       .every = 0.4}}},
                    {"破坏",
                     {{.count = 12,
                       .effect = {.frames = kRuin, .sound = "se_mahou.mp3", .hits = {0.3}},
                       .at =
                           [](const Ground& g, int) {
                               // x and y use separate draws, so the twelve effects scatter over an
                               // area instead of along a diagonal. Only x follows the boss; with
                               // both draws at 0.5 the spot is mx + 280, 530.
                               return V{g.mx + 80 + 400 * r(), 280 + 500 * r()};
                           },
                       .every = 0.2}}},
                    {"魔导",  // five circles, then five blasts from the boss
                     {{.count = 5,
                       .effect = {.showAt = 0.4,
                                  .frames = kMagicCircle,
                                  .sound = "se_maou1_5_1.mp3",
                                  .scale = {2, 2}},
                       .at =
                           [](const Ground& g, int i) {
                               // The index goes straight into kCircleSpots, so .count must not
                               // exceed its five entries. For i = 3 the circle stands at mx, my -
                               // 160.
                               return V{g.mx, g.my} + kCircleSpots[i];
                           },
                       .every = 0.1,
                       .voice = Voice::firstOnly},
                      {.count = 5,
                       .effect = {.showAt = 1.2,
                                  .frames = kBlast,
                                  .sound = "se_maou1_5_2.mp3",
                                  .hits = {0.1, 0.3},
                                  .scale = {4, 4},
                                  .mirrored = true},
                       .at =
                           [](const Ground& g, int) {
                               // The blasts share one point and differ only in time. Their .showAt
                               // is 0.8 s behind the circles', the same gap as in the first demon
                               // lord's 魔力解放; the last circle appears at 0.4 + 4 * 0.1 = 0.8 s,
                               // before the first blast at 1.2 s.
                               return V{g.mx + 220, g.my};
                           },
                       .every = 0.1,
                       .voice = Voice::firstOnly}}},
                    {"召雷",  // an orb that charges for 4 s, while ten bolts fall across the field
                     {{.effect = {.frames = kOrb,
                                  .sound = "se_maou1_5_1.mp3",
                                  .scale = {2, 2},
                                  .encores = {{.pause = 4,
                                               .frames = kOrbBurst,
                                               .sound = "se_maou1_5_1.mp3"}}},
                       .at =
                           [](const Ground& g, int) {
                               // This row lists no hits of its own; the strikes of the move come
                               // from the bolts below.
                               return V{g.mx + 64, g.my};
                           }},
                      {.count = 10,
                       .effect = {.showAt = 1.4,
                                  .frames = kThunder,
                                  .sound = "se_yusya.mp3",
                                  .hits = {0.1},
                                  .scale = {2, 2}},
                       .at =
                           [](const Ground& g, int) {
                               // The bolts vary by only 52 in x but by 330 in y, so they fall in a
                               // narrow column just right of the screen's middle.
                               return V{g.w / 2 + 80 + 52 * r(), 358 + 330 * r()};
                           },
                       .every = 0.2}}},
                }},
    };
    return kTable;
}

// Used in place of the maou_kbn repertoires while f.timeAttack is set. The returned seconds become
// the wait before enemyAttack runs again.
float maou_attack::enemyAttack0(BattleField& f) {
    return perform(f, repertoire0(), drawKind());
}
