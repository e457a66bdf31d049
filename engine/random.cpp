// The 48-bit linear congruential generator of the lrand48 family.

#include "engine/random.hpp"

namespace engine {

namespace {

// The constants of the C library's 48-bit generator.
constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kStateMask = (1ull << 48) - 1;
constexpr std::uint64_t kSeedLowBits = 0x330E;
constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

}  // namespace

void Random::seed(std::int64_t seed) {
    const std::uint64_t low32 = static_cast<std::uint64_t>(seed) & 0xFFFFFFFFull;
    state_ = (low32 << 16) | kSeedLowBits;
}

std::int32_t Random::next31() {
    state_ = (kMultiplier * state_ + kIncrement) & kStateMask;
    return static_cast<std::int32_t>(state_ >> 17);
}

double Random::uniform() {
    return next31() * kTwoToMinus31;
}

}  // namespace engine
