// The per-class recruiting and attack numbers from the stored levels and the multipliers.

#include "units/unit_formulas.hpp"

#include <cmath>
#include <limits>

namespace unit_formulas {

namespace {
constexpr float kSeisanCutPerLevel = 0.07f;
constexpr double kHpPerLevel = 0.1;
constexpr double kPowerPerLevel = 1.1;
constexpr double kHitCutPerLevel = -0.05;
constexpr float kMultiplierFloor = 0.1f;
constexpr double kRollLow = 0.8;
constexpr double kRollSpread = 0.4;
}  // namespace

// Level 1 or lower gets no level cut. At base 10, level 3 and cut 0 the loop adds 0.07 twice,
// giving about 9.86. Multiplying instead of adding could round differently.
float seisanPeriod(float base, std::int32_t lv, float cut) {
    float levelCut = 0.0f;
    for (std::int32_t i = 1; i < lv; ++i) levelCut += kSeisanCutPerLevel;
    return base - levelCut - cut;
}

std::int64_t startingHp(std::int32_t base, std::int32_t lv, float multiplier) {
    // The product is taken in 64 bits so that a large base times the level cannot overflow 32
    // bits.
    const auto perLevels = static_cast<float>(static_cast<std::int64_t>(base) * (lv - 1));
    // Base 100 at level 3 gives 100 + 200 × 0.1 = 120, and a multiplier of 1.5 then makes 180. The
    // fraction is dropped here, before the multiplier, and again after it.
    std::int64_t h = truncToInt64(static_cast<float>(base) + perLevels * kHpPerLevel);
    // A multiplier below the floor, zero included, leaves the value unscaled instead of wiping it
    // out.
    if (multiplier >= kMultiplierFloor) h = truncToInt64(multiplier * static_cast<float>(h));
    return h;
}

std::int64_t attackPower(std::int32_t base, std::int32_t lv, float multiplier) {
    float m = 1.0f;
    // Each step multiplies in double and rounds back to float, so a single power call could end on
    // another whole number. Base 100 at level 3 gives 121.
    for (std::int32_t i = 1; i < lv; ++i) m = static_cast<float>(static_cast<double>(m) * kPowerPerLevel);
    std::int64_t p = truncToInt64(static_cast<float>(base) * m);
    if (multiplier >= kMultiplierFloor) p = truncToInt64(multiplier * static_cast<float>(p));
    return p;
}

// The per-level constant is negative, so adding it shortens the interval. Unlike the loops above,
// a level below 1 is not ignored: level 0 lengthens it by 0.05.
float hitInterval(float base, std::int32_t lv, float cut) {
    return static_cast<float>(static_cast<double>(base) + (lv - 1) * kHitCutPerLevel) - cut;
}

float damageRoll(float power, double r) {
    // The spread's product is taken in single precision, then widened with the rest.
    const float spread = power * static_cast<float>(r);
    return static_cast<float>(kRollLow * static_cast<double>(power) +
                              static_cast<double>(spread) * kRollSpread);
}

std::int32_t toHitShare(double share) {
    // NaN must go first: it fails both range comparisons and would reach the cast, which is
    // undefined for values that don't fit.
    if (std::isnan(share)) return 0;
    if (share >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (share <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(share);
}

std::int64_t truncToInt64(double v) {
    // 2^63 is exact in double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The largest 64-bit integer has no exact double, hence the comparison with 2^63 itself; −2^63
    // is exact and is also the minimum.
    if (std::isnan(v)) return 0;
    if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

}  // namespace unit_formulas
