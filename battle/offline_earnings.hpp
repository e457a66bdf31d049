#pragma once
// What the time away earns, as a closed formula of its length: coins and new monsters.

#include <array>
#include <cstdint>

#include "field/battle_field.hpp"

// The pay for the time away is a formula of how long the game was closed, never a replay of the
// frames missed. The single-precision steps are part of the rule: they decide where it rounds.
namespace offline_earnings {

inline constexpr std::int64_t kBasePaidSeconds = 3600;
inline constexpr float kBaseRatePercent = 25.0f;
inline constexpr float kSecondsPerMonster = 30.0f;

// One class as it stands on return: whether it is unlocked, its seconds between two recruits and
// the coins one of its fallen units pays.
struct Producer {
    bool unlocked = false;
    float period = 0;
    std::int64_t coinsPerFall = 0;
};

struct Input {
    // Whole seconds since the last save; below 1 nothing is earned.
    std::int64_t away = 0;
    std::array<Producer, BattleField::kClassCount> classes{};
    float koukaGoald = 1.0f;
    // Class 0's fall-reward multiplier, which the time away applies to every class.
    float koukaFall0 = 1.0f;
    float koukaTakara = 0;
    float koukaOffline = 0;
    float koukaEnemyMax = 0;
    // Field slots holding a monster now.
    int occupied = 0;
};

struct Result {
    // Seconds paid for: the time away, at most the cap.
    std::int64_t paidSeconds = 0;
    // Fall rewards of the units that would have fallen in that time.
    std::int64_t fallenCoins = 0;
    // Coins paid: the fall rewards times the coin multiplier, at the rate.
    std::int64_t coins = 0;
    // New monsters: one per 30 s paid, as many as the field has room for under its cap.
    int monsters = 0;
};

Result earn(const Input& in);

}  // namespace offline_earnings
