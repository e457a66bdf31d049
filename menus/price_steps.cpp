// The ×1.2-truncate-cap step of the level and skill prices.

#include "menus/price_steps.hpp"

namespace {

constexpr double kStepFactor = 1.2;
// 2^63: a product at or above it has no int64 value, and is in any case above the cap.
constexpr double kInt64Bound = 9'223'372'036'854'775'808.0;

}  // namespace

std::int64_t price_steps::raise(std::int64_t base, int times) {
    std::int64_t p = base;
    for (int k = 0; k < times; ++k) {
        const double next = static_cast<double>(p) * kStepFactor;
        // The truncation happens before the comparison, as the game did it: a product that rounds
        // to just above the cap in double but truncates to at most the cap is kept.
        p = next < kInt64Bound ? static_cast<std::int64_t>(next) : kPriceCap;
        if (p > kPriceCap) p = kPriceCap;
    }
    return p;
}
