// The base damage and hit box of every demon lord's attack kinds, and of the time-attack boss.

#include "maou/attack_area.hpp"

namespace attack_area {

namespace {

using Row = Area[kKinds];

// One row per demon lord (maou_kbn 0..8), kinds 1..6 across.
constexpr Row kMaouTable[kMaouRows] = {
    {{350, 240, 240}, {500, 240, 240}, {340, 640, 240}, {400, 120, 120}, {400, 480, 192}, {300, 480, 160}},
    {{1000, 360, 200}, {800, 640, 240}, {800, 240, 240}, {800, 640, 240}, {1200, 240, 240}, {600, 240, 240}},
    {{2000, 240, 240},
     {1500, 240, 240},
     {1800, 640, 240},
     {600, 640, 240},
     {300, 320, 140},
     {1500, 240, 240}},
    {{10000, 360, 360},
     {700, 360, 360},
     {1200, 240, 240},
     {3500, 360, 240},
     {700, 240, 400},
     {3000, 240, 240}},
    {{1000, 640, 980},
     {7000, 240, 240},
     {3500, 640, 360},
     {2000, 240, 240},
     {10000, 240, 540},
     {6000, 360, 240}},
    {{10000, 640, 240},
     {5000, 400, 360},
     {3000, 240, 240},
     {5000, 320, 320},
     {7000, 120, 120},
     {3000, 240, 240}},
    {{15000, 240, 240},
     {13000, 240, 240},
     {3000, 240, 240},
     {4000, 480, 480},
     {18000, 240, 240},
     {15000, 240, 240}},
    {{5000, 240, 240},
     {20000, 240, 240},
     {23000, 640, 140},
     {18000, 180, 180},
     {10000, 640, 240},
     {7000, 240, 240}},
    {{15000, 640, 240},
     {30000, 240, 240},
     {18000, 640, 240},
     {50000, 240, 240},
     {28000, 240, 240},
     {22000, 180, 180}},
};

// Kinds 1..6 run across as in the rows above. The time-attack boss has this one row, so its
// numbers don't depend on maou_kbn.
constexpr Row kTimeAttackRow = {{4500, 240, 240}, {2500, 640, 200}, {5000, 160, 540},
                                {4500, 180, 180}, {3700, 768, 192}, {4300, 480, 160}};

// With no width or height, inside() refuses every point and checkEnemyAttack returns before
// rolling, so the 100 reaches no unit there.
constexpr Area kOutside{100, 0, 0};

}  // namespace

Area lookup(bool timeAttack, int maouKbn, int kind) {
    // Checked first because both tables are indexed by kind - 1: the 7 that drawKind can return
    // would otherwise read a seventh column of six.
    if (kind < 1 || kind > kKinds) return kOutside;
    // Decided before maouKbn is looked at, so in a time attack that number may hold anything.
    if (timeAttack) return kTimeAttackRow[kind - 1];
    if (maouKbn < 0 || maouKbn >= kMaouRows) return kOutside;
    // Rows count from 0 but kinds from 1: maouKbn 2 with kind 5 reads row 2, column 4, which is
    // 300 damage in a 320 by 140 box.
    return kMaouTable[maouKbn][kind - 1];
}

}  // namespace attack_area
