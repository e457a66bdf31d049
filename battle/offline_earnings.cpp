// The earnings of the time away: paid seconds, fallen units' rewards, coins and new monsters.

#include "battle/offline_earnings.hpp"

#include <algorithm>
#include <limits>

#include "monsters/monster_rules.hpp"
#include "units/unit_formulas.hpp"

namespace offline_earnings {

namespace {

constexpr float kApplied = 0.1f;
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// Coin sums here only grow; past 64 bits they stay at the largest value, and the payer's capped
// addition brings that down to the coin cap.
std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

std::int64_t mulSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

std::int64_t paidSeconds(std::int64_t away, float koukaOffline) {
    std::int64_t cap = kBasePaidSeconds;
    if (koukaOffline >= kApplied)
        cap = unit_formulas::truncToInt64(static_cast<float>(kBasePaidSeconds) + koukaOffline);
    return std::min(cap, away);
}

// A class whose period is not positive recruits nobody while the game is closed.
std::int64_t fallen(float t, float period) {
    if (!(period > 0)) return 0;
    return unit_formulas::truncToInt64(t / period);
}

}  // namespace

Result earn(const Input& in) {
    Result out;
    if (in.away < 1) return out;

    float g = in.koukaGoald >= kApplied ? in.koukaGoald : 1.0f;
    if (in.koukaFall0 > kApplied) g *= in.koukaFall0;
    const float rate = in.koukaTakara >= kApplied ? kBaseRatePercent + in.koukaTakara : kBaseRatePercent;

    out.paidSeconds = paidSeconds(in.away, in.koukaOffline);
    const float t = static_cast<float>(out.paidSeconds);

    for (const Producer& c : in.classes) {
        if (!c.unlocked) continue;
        out.fallenCoins = addSaturating(out.fallenCoins, mulSaturating(fallen(t, c.period), c.coinsPerFall));
    }

    const std::int64_t multiplied = unit_formulas::truncToInt64(g * static_cast<float>(out.fallenCoins));
    out.coins = unit_formulas::truncToInt64(static_cast<float>(multiplied) * (rate / 100.0f));

    const int room = monster_rules::spawnCap(in.koukaEnemyMax) - in.occupied;
    const std::int64_t due = unit_formulas::truncToInt64(t / kSecondsPerMonster);
    out.monsters = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(room, due)));
    return out;
}

}  // namespace offline_earnings
