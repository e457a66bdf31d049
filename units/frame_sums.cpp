// Within one binade every double is a multiple of the same unit, so once a sum stays in it,
// adding dt adds the same multiple of that unit every time: many frames become one product.

#include "units/frame_sums.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace unit_attack {

namespace {

constexpr std::uint64_t kExponentBits = 0x7ff0000000000000u;
// The doubles of a binade, counted in its unit: [2^52, 2^53).
constexpr std::int64_t kBinadeTop = std::int64_t{1} << 53;
// From this many frames' time on, a binade holds at least half as many frames.
constexpr double kFramesWorthABinade = 32;

}  // namespace

double afterFrames(double elapsed, double dt, std::uint32_t frames) {
    double e = elapsed;
    if (!(dt > 0)) {
        for (; frames > 0; --frames) e += dt;
        return e;
    }
    // Summed as they come, four at a time, while the clock is in binades that hold few frames:
    // from zero, the first ones hold one or two each.
    const double fewFramesBelow = kFramesWorthABinade * dt;
    for (; frames >= 4 && !(e >= fewFramesBelow); frames -= 4) {
        e += dt;
        e += dt;
        e += dt;
        e += dt;
    }
    while (frames > 0) {
        const double next = e + dt;
        if (--frames == 0) return next;
        // Taken in one go from a positive normal time while the sums stay in its binade (a NaN
        // or an infinity fails the test). A frame that falls halfway between two doubles is
        // rounded to even, so its step may differ from frame to frame: it is added as it comes.
        const double binade = std::bit_cast<double>(std::bit_cast<std::uint64_t>(e) & kExponentBits);
        if (!(e >= std::numeric_limits<double>::min() && next < 2 * binade)) {
            e = next;
            continue;
        }
        const double unit = binade * 0x1p-52;
        // Both multiples of the unit below 2^53 of them, so the step and its error are exact.
        const double step = next - e;
        if (std::fabs(dt - step) * 2 == unit) {
            e = next;
            continue;
        }
        // Each frame from a time t in the binade rounds t + dt to t + step, as long as t + step
        // stays a unit short of the binade's end.
        const auto at = static_cast<std::int64_t>(next / unit);
        const auto stepUnits = static_cast<std::int64_t>(step / unit);
        std::int64_t taken = frames;
        if (stepUnits > 0) taken = std::min(taken, (kBinadeTop - 1 - at) / stepUnits);
        e = static_cast<double>(at + taken * stepUnits) * unit;
        frames -= static_cast<std::uint32_t>(taken);
    }
    return e;
}

}  // namespace unit_attack
