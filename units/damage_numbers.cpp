// The damage-queue writers and the roll of a unit's hit.

#include "units/damage_numbers.hpp"

#include "engine/engine.hpp"
#include "units/unit_formulas.hpp"

namespace {

constexpr std::int32_t kMaouHitKind = -1;
constexpr std::int32_t kPlainNumberKind = 1002;
constexpr double kRollLow = 0.8;
constexpr double kRollSpread = 0.4;

}  // namespace

// Negative kinds pass through unchanged; zero and positive kinds all become the plain number kind,
// so kind 7 queues 1002.
void damage_numbers::showDamage(DamageQueue& q, std::int32_t kind, std::int64_t amount, engine::Vec2 pos) {
    showDamage2(q, amount, pos, kind < 0 ? kind : kPlainNumberKind);
}

// One draw per call, scaled in double: amount 100 with a draw of 0.25 gives 80 + 10 = 90.
void damage_numbers::showUnitDamage(DamageQueue& q, std::int64_t amount, engine::Vec2 pos) {
    const double r = engine::Engine::current().random().uniform();
    const double a = static_cast<double>(amount);
    showDamage2(q, unit_formulas::truncToInt64(kRollLow * a + a * r * kRollSpread), pos, kMaouHitKind);
}
