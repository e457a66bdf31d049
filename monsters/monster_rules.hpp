#pragma once
// The numbers of the wandering monsters as pure functions of what the scene passes in.

#include <array>
#include <cstdint>
#include <string>

#include "data/table_sizes.hpp"
#include "engine/geometry.hpp"

// The numbers of the wandering monsters as pure functions: which kinds may spawn, how large they
// are drawn, what a defeat earns. The scene's code draws the random numbers and passes them in.
namespace monster_rules {

inline constexpr int kKindsPerRow = 9;
inline constexpr int kLastKind = tables::kMonsterCount - 1;  // 98
inline constexpr int kFieldSlots = 30;
inline constexpr int kBaseCap = 10;

// Slots a spawn may use: min(trunc(10 + koukaEnemyMax), 30), never below 0.
int spawnCap(float koukaEnemyMax);

// Rows of monsters open to spawning and the bestiary (5..11): a row opens once every kind before
// the very rare one of the row above it has been seen.
int getZukanEnemyPage(const std::array<std::int32_t, tables::kMonsterCount>& seen);

// The kind a spawn makes in row `row` for the percentile roll 0..99: the very rare kind for 0..1,
// the rare one for 2..5, the uncommon one for 6..11; otherwise a common kind picked by one more
// draw in [0, 1), taken only then. Never above the last kind.
template <typename Draw>
int spawnKind(int row, int roll, Draw&& draw) {
    const int first = kKindsPerRow * row;
    int kind = 0;
    if (roll <= 1) {
        kind = first + 8;
    } else if (roll <= 5) {
        kind = first + 7;
    } else if (roll <= 11) {
        kind = first + 6;
    } else {
        constexpr double kCommonKinds = 6;
        kind = static_cast<int>(first + draw() * kCommonKinds);
    }
    return kind > kLastKind ? kLastKind : kind;
}

// Taps a kind takes: kind / 9 + 1.
inline int rankOf(int kind) {
    return kind / kKindsPerRow + 1;
}

// "enemy_" + kind + 1 in three digits + ".png".
std::string picture(int kind);

// Pictures are drawn 80, 120 or 160 across by their longer side; larger ones keep their size.
float drawScale(engine::Size content);

// Drawing depth of a monster standing at y, drawn `drawnHeight` tall: lower ones in front.
int depthZ(float y, float drawnHeight);

// Trophy of a defeat, by the defeats counted before it: the 1st, 100th, 500th, 1,000th and
// 3,000th defeats earn trophies 23 to 27.
int defeatTrophy(std::int32_t countBefore);

// Coins of a defeat: class 0's fall reward x (kind + 10) / 2, then the overall and class 0's coin
// multipliers, each only above 0.1. Saturates instead of overflowing.
std::int64_t defeatReward(std::int64_t goaldCnt0, int kind, float koukaGoald, float koukaClass0);

}  // namespace monster_rules
