// The coins a fallen unit pays.

#include "maou/fall_reward.hpp"

#include <limits>

#include "units/unit_formulas.hpp"

namespace {

// Applies the multipliers one after another, cutting to whole coins each time, so fractions never
// carry over: 15 coins at 1.5 become 22, and speed 2 then makes 44, not 45.
constexpr float kApplied = 0.1f;
constexpr std::int32_t kTripleBonus = 3;

std::int64_t times(std::int64_t coins, float factor) {
    return unit_formulas::truncToInt64(static_cast<float>(coins) * factor);
}

}  // namespace

std::int64_t fallReward(std::int64_t goaldCnt, float koukaGoald, float koukaClass, float speed,
                        std::int32_t takaraBonusKbn) {
    std::int64_t coins = goaldCnt;
    if (koukaGoald >= kApplied) coins = times(coins, koukaGoald);
    if (koukaClass > kApplied) coins = times(coins, koukaClass);
    coins = times(coins, speed);
    if (takaraBonusKbn == kTripleBonus) {
        std::int64_t tripled = 0;
        // Tripling stays in integers and adds no rounding; on overflow the sign of coins picks the
        // limit.
        if (__builtin_mul_overflow(coins, kTripleBonus, &tripled))
            tripled = coins < 0 ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
        coins = tripled;
    }
    return coins;
}
