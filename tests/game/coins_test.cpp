// Tests of the capped coin addition.

#include "app/coins.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AddCoinsTest, CapsOverflowAndWrappedSums) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t a, b, expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {10, 25, 35},
        {100, -10'100, -10'000},      // at the floor: not yet wrapped
        {100, -10'101, kCoinCap},     // below it: a wrapped sum
        {kCoinCap - 1, 1, kCoinCap},  // reaches the cap
        {kCoinCap, 5, kCoinCap},
        {kCoinCap, kCoinCap, kCoinCap},  // overflows 64 bits
        {kMax, 1, kCoinCap},
        {kMin, -1, kCoinCap},
        {kCoinCap, -1, kCoinCap - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(addCoins(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

}  // namespace
