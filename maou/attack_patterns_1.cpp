// The first demon lord's repertoire (maou_kbn 0). Each case is one row of its table: how many
// effects, their picture and frames, where they stand, when they show and hit, and their sound.
// Mx, My is the demon lord's position, W the screen width, r() a fresh draw per use.

#include "maou/attack_patterns_1.hpp"
#include "app/game_app.hpp"
#include "maou/attack_builder.hpp"
#include "maou/attack_loop.hpp"

namespace {

using namespace maou_attack;

// Start delay (which is also the banner delay) and next-attack delay of each kind.
struct Timing {
    const char* name;
    double start;
    float next;
};
constexpr Timing kMoves[] = {
    {"真空波", 5, 8},    {"強打", 5, 8},      {"暗炎", 7, 12},
    {"烈焰之墙", 7, 12}, {"魔力解放", 7, 10}, {"审判之光", 7, 10},
};
// The draw that rounds up to 7 makes nothing and waits this long.
constexpr double kNoMoveBanner = 5;
constexpr float kNoMoveNext = 10;

const Frames kVacuumWave{.file = "e_attack_1.png", .cell = {120, 120}, .count = 9};
const Frames kHeavyBlow{.file = "e_attack_2.png", .cell = {240, 240}, .count = 5};
const Frames kDarkFlame{.file = "e_attack_3.png", .cell = {640, 240}, .count = 8, .strip = Strip::column};
const Frames kFlameWall{.file = "e_attack_4.png", .cell = {120, 120}, .count = 10};
const Frames kBolt{.file = "e_attack_5_2.png", .cell = {192, 192}, .count = 5};

std::string firstOnly(int i, const char* sound) {
    return i == 0 ? sound : "";
}

}  // namespace

float maou_attack::enemyAttack1(BattleField& f) {
    return maou_attack::firstMaouAttack(f, drawKind());
}

float maou_attack::firstMaouAttack(BattleField& s, int kind) {
    if (kind < 1 || kind > 6) return announce(s, "", kNoMoveBanner, kNoMoveNext);
    const Timing& move = kMoves[kind - 1];
    const double t0 = move.start;
    const float mx = s.maouSprite ? s.maouSprite->position().x : 0;
    const float my = s.maouSprite ? s.maouSprite->position().y : 0;
    const float w = static_cast<float>(GameApp::instance().win_width);

    switch (kind) {
        case 1:  // 真空波
            for (int i = 0; i < 8; ++i)
                addEffect(s, {.kind = 1,
                              .at = {mx + 100 + 132 * r(), 200 + 500 * r()},
                              .showAt = t0 + 0.5 * i,
                              .frames = kVacuumWave,
                              .sound = "se_kiru2.mp3",
                              .hits = {0.5},
                              .scale = {2, 2}});
            break;
        case 2:  // 強打
            for (int i = 0; i < 5; ++i)
                addEffect(s, {.kind = 2,
                              .at = {mx + 100 + 400 * r(), 200 + 500 * r()},
                              .showAt = t0 + 0.5 * i,
                              .frames = kHeavyBlow,
                              .sound = "se_maou1_2.mp3",
                              .hits = {0.2}});
            break;
        case 3:  // 暗炎
            for (int i = 0; i < 3; ++i)
                addEffect(s, {.kind = 3,
                              .at = {w / 2, 300 + 400 * r()},
                              .showAt = t0 + i,
                              .frames = kDarkFlame,
                              .sound = "se_maou1_3.mp3",
                              .hits = {0.2, 0.4, 0.6}});
            break;
        case 4: {  // 烈焰之墙: three rows of ten fanning out from the demon lord
            constexpr float kRise[] = {34, -34, 0};
            for (float d : kRise)
                for (int j = 0; j < 10; ++j)
                    addEffect(s, {.kind = 4,
                                  .at = {mx + 64 + 64.0f * j, my + d * j},
                                  .showAt = t0 + 0.2 * j,
                                  .frames = kFlameWall,
                                  .sound = "se_maou1_4.mp3",
                                  .hits = {0.2}});
            break;
        }
        case 5:  // 魔力解放: a circle above and below the demon lord, each answered by a blast
            for (int i = 0; i < 2; ++i) {
                const float dy = i == 0 ? 150.0f : -150.0f;
                addEffect(s, {.kind = 5,
                              .at = {mx, my + dy},
                              .showAt = t0 + 0.1 * i,
                              .frames = kMagicCircle,
                              .sound = firstOnly(i, "se_maou1_5_1.mp3"),
                              .scale = {2, 2}});
                addEffect(s, {.kind = 5,
                              .at = {mx + 220, my + dy},
                              .showAt = t0 + 0.8 + 0.1 * i,
                              .frames = kBlast,
                              .sound = firstOnly(i, "se_maou1_5_2.mp3"),
                              .hits = {0.1, 0.3},
                              .scale = {4, 4},
                              .mirrored = true});
            }
            break;
        case 6:  // 审判之光: an orb that charges for 4 s, then ten bolts across the field
            addEffect(s, {.kind = 6,
                          .at = {mx + 64, my},
                          .showAt = t0,
                          .frames = kOrb,
                          .sound = "se_maou1_5_1.mp3",
                          .scale = {2, 2},
                          .encores = {{.pause = 4, .frames = kOrbBurst, .sound = "se_maou1_5_1.mp3"}}});
            for (int i = 0; i < 10; ++i)
                addEffect(s, {.kind = 6,
                              .at = {w / 2 + 64, 350 + 350 * r()},
                              .showAt = t0 + 1.4 + 0.2 * i,
                              .frames = kBolt,
                              .sound = "se_maou1_5_2.mp3",
                              .hits = {0.1},
                              .scale = {3, 3},
                              .mirrored = true});
            break;
    }
    return announce(s, move.name, move.start, move.next);
}
