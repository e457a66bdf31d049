// Tests of Random against the C library's lrand48 family.

#include "engine/random.hpp"

#include <stdlib.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The C library's generator is the reference: the game's draws must be the very same numbers.
TEST(Random, DrawsExactlyWhatTheCLibraryDrawsForTheSameSeed) {
    const std::vector<std::int64_t> seeds = {
        0, 1, -1, 42, 123456789, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x1234567890LL, INT64_MIN};
    for (const std::int64_t seed : seeds) {
        SCOPED_TRACE(seed);
        engine::Random ours;
        ours.seed(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < 20000; ++i) {
            const long expected = lrand48();
            const std::int32_t got = ours.next31();
            ASSERT_EQ(got, expected) << "draw " << i;
        }
    }
}

TEST(Random, UniformIsTheDrawTimesTwoToTheMinus31) {
    engine::Random ours;
    ours.seed(2024);
    srand48(2024);
    double lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const double r = ours.uniform();
        ASSERT_EQ(r, static_cast<double>(lrand48()) / 2147483648.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GE(lowest, 0.0);
    EXPECT_LT(highest, 1.0);
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(Random, SeedingPutsTheSeedsLow32BitsAboveTheFixedLowWord) {
    engine::Random ours;
    ours.seed(0x1ABCD1234LL);
    EXPECT_EQ(ours.state(), 0xABCD1234330Eull);
    // Reseeding starts the same sequence over, whatever was drawn before.
    const std::int32_t first = ours.next31();
    ours.next31();
    ours.seed(0x1ABCD1234LL);
    EXPECT_EQ(ours.next31(), first);
}

}  // namespace
