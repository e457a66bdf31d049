#pragma once
// The game's one random generator, drawing the same numbers as the C library's lrand48.

#include <cstdint>

namespace engine {

// The one random generator of the game: the 48-bit linear congruential generator of the C
// library's lrand48 family, written out so every platform draws the same numbers.
class Random {
  public:
    // As srand48: the seed's low 32 bits become the high bits of the state.
    void seed(std::int64_t seed);
    // As lrand48: a non-negative 31-bit integer. In the header: a crowd's hit test draws thousands
    // a frame from a copy it keeps in a register.
    std::int32_t next31() {
        state_ = (kMultiplier * state_ + kIncrement) & kStateMask;
        return static_cast<std::int32_t>(state_ >> 17);
    }
    // r = next31() x 2^-31, uniform in [0, 1).
    double uniform();
    std::uint64_t state() const { return state_; }

  private:
    // The constants of the C library's 48-bit generator.
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
    static constexpr std::uint64_t kIncrement = 0xB;
    static constexpr std::uint64_t kStateMask = (1ull << 48) - 1;

    std::uint64_t state_ = 0x1234ABCD330Eull;
};

}  // namespace engine
