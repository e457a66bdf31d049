// afterFrames: a clock summed many frames at once must land on the very double the frame-by-frame
// sum lands on, wherever the sums cross a binade or fall halfway between two doubles.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "units/frame_sums.hpp"

namespace {
namespace frame_sums_test {

double summed(double elapsed, double dt, std::uint32_t frames) {
    for (std::uint32_t k = 0; k < frames; ++k) elapsed += dt;
    return elapsed;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Sum {
    double elapsed, dt;
    std::uint32_t frames;
};

TEST(AfterFrames, SumsAsEachFrameWould) {
    constexpr double kMin = std::numeric_limits<double>::min();
    const Sum cases[] = {
        {0, 1.0 / 60, 1023},                 // from a wait's start, across many binades
        {0.75, 1.0 / 60, 1023},              // across 1, 2, 4 and 8 seconds
        {1.9999, 1.0 / 60, 3},               // the first frame leaves the binade
        {3.0, 1.0 / 30, 1},                  // one frame
        {3.0, 1.0 / 30, 0},                  // none
        {1.0, 0x1p-53, 1000},                // exactly halfway: rounded to even every frame
        {1.0 + 0x1p-52, 0x1p-53, 1000},      // halfway from an odd double: the first frame moves it
        {1.0, 0x1p-52 + 0x1p-53, 777},       // halfway with a whole unit: steps of one or two units
        {1.0, 0x1p-54, 1023},                // too small to move the clock at all
        {2.0 - 0x1p-51, 0x1p-52 * 0.75, 9},  // at the binade's last doubles
        {12.5, 0.051, 1023},                 // a slow machine's frame
        {kMin, kMin / 3, 200},               // the smallest normal times
        {0x1p-1060, 0x1p-1070, 50},          // below them
        {1e300, 1e290, 1000},                // huge times
        {1.5, -1.0 / 60, 500},               // backwards, through zero
        {1.5, 0, 500},
        {std::numeric_limits<double>::max() / 2, std::numeric_limits<double>::max() / 4,
         10},  // into infinity
        {1.5, std::numeric_limits<double>::quiet_NaN(), 3},
    };
    for (const Sum& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " + " << c.dt << " x " << c.frames);
        EXPECT_TRUE(
            sameBits(unit_attack::afterFrames(c.elapsed, c.dt, c.frames), summed(c.elapsed, c.dt, c.frames)));
    }
}

TEST(AfterFrames, SumsAsEachFrameWouldForRandomClocks) {
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> start(0, 40), frame(1.0 / 240, 1.0 / 20);
    std::uniform_int_distribution<std::uint32_t> frames(0, 1023);
    for (int i = 0; i < 20000; ++i) {
        // Some frames cut to a few bits, so halfway cases come up.
        double dt = frame(random);
        if (i % 3 == 0) dt = std::ldexp(std::round(std::ldexp(dt, 20)), -20);
        const double elapsed = i % 5 == 0 ? 0 : start(random);
        const std::uint32_t n = frames(random);
        ASSERT_TRUE(sameBits(unit_attack::afterFrames(elapsed, dt, n), summed(elapsed, dt, n)))
            << elapsed << " + " << dt << " x " << n;
    }
}

}  // namespace frame_sums_test
}  // namespace
