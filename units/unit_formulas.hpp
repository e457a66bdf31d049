#pragma once
// The per-class numbers of recruiting and attacking, as pure functions.

#include <cstdint>

// The per-class numbers of recruiting and attacking, as pure functions of the stored levels and
// the multipliers, so that the scene and the status screens compute them the same way. The
// single- and double-precision steps are part of the rules: they decide where a result rounds.
namespace unit_formulas {

// Production period in seconds: base − 0.07 per level above 1 (summed in single precision) − cut.
float seisanPeriod(float base, std::int32_t lv, float cut);
// Starting health: base + 10 % of base per level above 1, then times the HP multiplier when it
// is at least 0.1.
std::int64_t startingHp(std::int32_t base, std::int32_t lv, float multiplier);
// Attack power: base × 1.1 per level above 1, then times the power multiplier when it is at
// least 0.1.
std::int64_t attackPower(std::int32_t base, std::int32_t lv, float multiplier);
// Attack interval H in seconds: base − 0.05 per level above 1 − cut.
float hitInterval(float base, std::int32_t lv, float cut);
// One attack's roll: between 80 % and 120 % of the power, r uniform in [0, 1).
float damageRoll(float power, double r);
// A hit share as the damage queue stores it: truncated to 32 bits, saturating at the ends of the
// range instead of wrapping (NaN counts as 0).
std::int32_t toHitShare(double share);
// Truncation to 64 bits, saturating likewise.
std::int64_t truncToInt64(double v);

}  // namespace unit_formulas
