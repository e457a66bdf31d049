#pragma once

// The monkey's own seeded generator (xoshiro256** seeded through splitmix64), apart from the
// game's: what the monkey draws never shifts the game's random sequence, and the same seed makes
// the same events on every standard library (no std:: distributions, whose output is unspecified).

#include <cmath>
#include <cstdint>

namespace monkey {

// One splitmix64 step: also the way seeds for episodes are derived from the run's seed.
inline std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class MonkeyRandom {
  public:
    explicit MonkeyRandom(std::uint64_t seed) {
        for (auto& word : s_) word = splitMix(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // In [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // In [lo, hi], both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return span == 0 ? static_cast<std::int64_t>(next()) : lo + static_cast<std::int64_t>(next() % span);
    }
    bool chance(double p) { return uniform() < p; }
    // Spread evenly over the orders of magnitude between lo and hi (both above 0).
    double logUniform(double lo, double hi) { return lo * std::exp(uniform() * std::log(hi / lo)); }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace monkey
