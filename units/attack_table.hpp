#pragma once
// What each class draws and deals in its attack cycle.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"

// What each class draws and deals in its attack cycle, by kind (class index + 1).
namespace unit_attack {

// Equal cells read left to right, row after row, from the picture's top-left corner.
struct EffectStrip {
    const char* file;
    int cells;
    float cellWidth;
    float cellHeight;
    int perRow;
    float scale;
};

struct ClassAttack {
    const char* hitSound;   // null: the hit makes no sound of its own
    const char* buki;       // weapon sheet, spell circle or bow
    engine::Rect bukiCell;  // cut-out of the weapon sheet; empty for a whole picture
    engine::Vec2 bukiOffset;
    EffectStrip effect;
    // Melee and thrower: from the attack point. Casters: from the demon lord, plus a random
    // 0..128 each way.
    engine::Vec2 effectOffset;
    // Melee: the wait after the strike (step 7). Casters: W, the wait after the first pose.
    double strikeWait;
    // Shares of the roll, one per hit; evenSplit > 0 instead deals the 32-bit roll divided by it
    // (integer division) evenSplit times.
    std::vector<double> shares;
    int evenSplit;
};

inline constexpr int kKinds = 12;
inline constexpr int kMostHits = 4;

// The hits of one roll, in order.
struct HitAmounts {
    std::array<std::int64_t, kMostHits> amounts{};
    int count = 0;

    const std::int64_t* begin() const { return amounts.data(); }
    const std::int64_t* end() const { return amounts.data() + count; }
    std::size_t size() const { return static_cast<std::size_t>(count); }
    std::int64_t operator[](std::size_t i) const { return amounts[i]; }
    std::int64_t front() const { return amounts[0]; }
};

// kind 1..12.
const ClassAttack& classAttack(int kind);

// The amounts of the hits of one roll, in order, as the damage queue stores them; a row with more
// than kMostHits hits deals the first kMostHits.
HitAmounts hitAmounts(const ClassAttack& attack, float roll);

}  // namespace unit_attack
