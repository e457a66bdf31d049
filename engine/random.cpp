// The 48-bit linear congruential generator of the lrand48 family.

#include "engine/random.hpp"

namespace engine {

namespace {

constexpr std::uint64_t kSeedLowBits = 0x330E;
constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

}  // namespace

void Random::seed(std::int64_t seed) {
    const std::uint64_t low32 = static_cast<std::uint64_t>(seed) & 0xFFFFFFFFull;
    state_ = (low32 << 16) | kSeedLowBits;
}

double Random::uniform() {
    return next31() * kTwoToMinus31;
}

}  // namespace engine
