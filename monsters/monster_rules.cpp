// The wandering monsters' numbers: spawn cap, kinds, drawn size, depth and defeat rewards.

#include "monsters/monster_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "units/unit_formulas.hpp"

namespace monster_rules {

// NaN and both bounds are dealt with before the cast, since converting a float outside int's range
// is undefined. A fraction is dropped.
int spawnCap(float koukaEnemyMax) {
    const float room = kBaseCap + koukaEnemyMax;
    if (std::isnan(room) || room <= 0) return 0;
    if (room >= kFieldSlots) return kFieldSlots;
    return static_cast<int>(room);
}

int getZukanEnemyPage(const std::array<std::int32_t, tables::kMonsterCount>& seen) {
    // Kind 98 itself never holds a row back: with 0..97 seen the last row is open.
    int n = kLastKind;
    // Looks for the lowest kind not yet seen; kinds seen beyond that gap do not count.
    for (int k = 0; k < kLastKind; ++k) {
        if (seen[k] == 0) {
            n = k;
            break;
        }
    }
    // Row r + 1 opens at n = 9r + 8, the very rare kind of row r.
    constexpr int kFirstRows = 5;
    constexpr int kRows = tables::kMonsterCount / kKindsPerRow;
    // With kind 44 the first unseen, 44 reaches 9 * 4 + 8 and opens a sixth row; the seventh would
    // need 53.
    int rows = kFirstRows;
    while (rows < kRows && n >= kKindsPerRow * (rows - 1) + 8) ++rows;
    return rows;
}

// File numbers start at 1: kind 0 is enemy_001.png.
std::string picture(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "enemy_%03d.png", kind + 1);
    return name;
}

// Brings the longer side up to the next of 80, 120 and 160: 100 is drawn at 1.2, and exactly 80
// already goes to 120 at 1.5. From 160 on, or without a size, the scale stays 1.
float drawScale(engine::Size content) {
    const int s = static_cast<int>(std::max(content.width, content.height));
    if (s <= 0) return 1.0f;
    for (int across : {80, 120, 160})
        if (s <= across - 1) return static_cast<float>(across) / static_cast<float>(s);
    return 1.0f;
}

// A lower y gives a greater depth. For y 500 and height 101 the half is cut to 50, giving 650.
int depthZ(float y, float drawnHeight) {
    const int half = static_cast<int>(drawnHeight) / 2;
    return static_cast<int>(1200.0f - y - static_cast<float>(half));
}

int defeatTrophy(std::int32_t countBefore) {
    struct Step {
        std::int32_t above;
        int trophy;
    };
    // Highest step first, because the first match wins. A count of 99 before the defeat, the
    // hundredth, gives 24; a negative count gives none.
    static constexpr Step kSteps[] = {{2998, 27}, {998, 26}, {498, 25}, {98, 24}, {-1, 23}};
    for (const Step& step : kSteps)
        if (countBefore > step.above) return step.trophy;
    return -1;
}

std::int64_t defeatReward(std::int64_t goaldCnt0, int kind, float koukaGoald, float koukaClass0) {
    // Whole-number division, so kinds 2 and 3 both pay 6 times goaldCnt0.
    const std::int64_t factor = (kind + 10) / 2;
    std::int64_t coins = 0;
    // An overflowing product stops at the limit on the side of its true sign.
    if (__builtin_mul_overflow(goaldCnt0, factor, &coins))
        coins = (goaldCnt0 < 0) != (factor < 0) ? std::numeric_limits<std::int64_t>::min()
                                                : std::numeric_limits<std::int64_t>::max();
    constexpr float kApplied = 0.1f;
    // A bonus of 0.1 or less counts as absent and leaves the coins alone instead of wiping them
    // out. 600 coins at 1.5 become 900.
    if (koukaGoald > kApplied) coins = unit_formulas::truncToInt64(static_cast<float>(coins) * koukaGoald);
    if (koukaClass0 > kApplied) coins = unit_formulas::truncToInt64(static_cast<float>(coins) * koukaClass0);
    return coins;
}

}  // namespace monster_rules
