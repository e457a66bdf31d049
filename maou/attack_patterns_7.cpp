// The repertoire of the demon lord maou_kbn 6. Each move is one row of its table: how many effects,
// their picture and frames, where they stand, when they show and hit, and their sound. g.mx, g.my
// is the demon lord's position, g.w the screen width, r() a fresh draw per use.

#include <string>

#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"

namespace {

using namespace maou_attack;
using V = engine::Vec2;

// 心之壁 opens through its ten cells and closes back through them.
std::vector<int> openAndClose() {
    std::vector<int> order;
    order.reserve(20);
    for (int c = 0; c < 10; ++c) order.push_back(c);
    for (int c = 9; c >= 0; --c) order.push_back(c);
    return order;
}

const Frames kWhip{.cell = {120, 120}, .count = 10};
const Frames kFavour{
    .file = "e_attack7_3.png", .cell = {240, 240}, .count = 10, .strip = Strip::sheet, .sheetColumns = 5};
const Frames kHeartWall{.file = "e_attack7_4.png",
                        .cell = {240, 240},
                        .count = 20,
                        .strip = Strip::sheet,
                        .sheetColumns = 5,
                        .order = openAndClose()};
const Frames kCircle{.file = "mahoujin_4.png", .cell = {120, 180}, .count = 10};
const Frames kStrike{.file = "e_attack7_5.png", .cell = {240, 240}, .count = 7};
const Frames kDeathPlan{.file = "e_attack_2.png", .cell = {240, 240}, .count = 5};

// 忘我: five illusions of monsters, each walking up beside the demon lord and striking from there
// with a strike of its own.
constexpr V kBeside[] = {{100, 160}, {100, -200}, {320, 160}, {320, -200}, {220, -20}};
const char* const kIllusionStrikes[] = {"e_attack7_1_1.png", "u_attack_3.png", "e_attack2_3.png",
                                        "e_attack7_1_2.png", "e_attack7_1_3.png"};
constexpr float kStrikeReach = 72;
constexpr int kIllusionDepth = 2000;  // illusions are drawn as monsters are: the lower, the nearer

void oblivion(BattleField& f, const Ground& g, int kind, double start) {
    for (int i = 0; i < 5; ++i) {
        const float x = g.mx + 100 + 300 * r();
        const int y = static_cast<int>(240 + 500 * r());
        const V beside = V{g.mx, g.my} + kBeside[i];
        std::string monster = "enemy_09";
        monster += std::to_string(i + 1);
        monster += ".png";
        addEffect(f, {.kind = kind,
                      .at = {x, static_cast<float>(y)},
                      .showAt = start + 0.1 * i,
                      .frames = {.file = monster},
                      .sound = i == 0 ? "se_enemy_show.mp3" : "",
                      .scale = {1.5, 1.5},
                      .apparition = Apparition{.to = beside},
                      .z = kIllusionDepth - y});
        Frames strike{.file = kIllusionStrikes[i], .cell = {240, 240}, .count = 8};
        if (i == 4) strike.order = {2, 3, 4, 5, 6, 7, 8, 9};  // this picture's strike starts two cells in
        addEffect(f, {.kind = kind,
                      .at = beside + V{kStrikeReach, 0},
                      .showAt = start + 1.2 + 0.1 * i,
                      .frames = strike,
                      .sound = i == 0 ? "se_maou7_2.mp3" : "",
                      .hits = {0.4}});
    }
}

}  // namespace

const Repertoire& maou_attack::repertoire7() {
    static const Repertoire kTable{
        .start = 4,
        .banner = 4,
        .next = 7,
        .moves = {{
            {"忘我", {}, &oblivion},
            {"爱之鞭",
             {{.count = 8,
               .effect = {.frames = kWhip, .sound = "se_maou7_2.mp3", .hits = {0.2}, .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 80 + 300 * r(), 220 + 500 * r()};
                   },
               .every = 0.5,
               .files = {"e_attack7_2_1.png", "e_attack7_2_2.png", "e_attack7_2_3.png",
                         "e_attack7_2_4.png"}}}},
            {"姫的宠爱",
             {{.count = 8,
               .effect =
                   {.frames = kFavour, .sound = "se_maou7_3.mp3", .hits = {0.2, 0.4, 0.6, 0.8, 1.0, 1.2}},
               .at =
                   [](const Ground& g, int i) {
                       return V{g.mx + 80 + 80.0f * i, 220 + 500 * r()};
                   },
               .every = 0.3}}},
            {"心之壁",
             {{.effect = {.showAt = 0.2,
                          .frames = kHeartWall,
                          .sound = "se_maou7_4.mp3",
                          .hits = {0.2, 0.4, 0.6, 0.8, 1.0},
                          .scale = {2, 2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx, g.my};
                   }}}},
            {"早死为好",  // a circle under the demon lord, then five strikes across the field
             {{.effect = {.frames = kCircle,
                          .sound = "se_eisyou.mp3",
                          .scale = {3, 3},
                          .additive = true,
                          .firstCorner = engine::Size{120, 120}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx, g.my - 80};
                   }},
              {.count = 5,
               .effect = {.showAt = 1.2, .frames = kStrike, .sound = "se_mahou.mp3", .hits = {0.2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 120 + 300 * r(), 240 + 500 * r()};
                   },
               .every = 0.2}}},
            {"计划死亡",
             {{.count = 7,
               .effect = {.frames = kDeathPlan, .sound = "se_maou4_5.mp3", .hits = {0.2}},
               .at =
                   [](const Ground& g, int) {
                       return V{g.mx + 160, 240 + 500 * r()};
                   },
               .every = 0.4}}},
        }},
    };
    return kTable;
}

float maou_attack::enemyAttack7(BattleField& f) {
    return perform(f, repertoire7(), drawKind());
}
