// A damage number's opacity through its fade: the rounding taken without std::lround must give
// lround's channel for every value, on and beside the halves where the two could part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/number_rise.hpp"

namespace {
namespace rise_motion_test {

std::uint8_t lroundChannel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

TEST(RiseMotion, ChannelRoundsAsLroundOnAndBesideEveryHalf) {
    for (int quarter = -40; quarter <= 1100; ++quarter) {
        const double v = quarter / 4.0;
        for (const double near : {std::nextafter(v, -1e9), v, std::nextafter(v, 1e9)})
            ASSERT_EQ(RiseMotion::channel(near), lroundChannel(near)) << near;
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double v : {0.49999999999999994, -0.0, 254.49999999999997, 255.00000000000003, 1e300, -1e300,
                           4'503'599'627'370'497.0, kInf, -kInf})
        EXPECT_EQ(RiseMotion::channel(v), lroundChannel(v)) << v;
}

}  // namespace rise_motion_test
}  // namespace
