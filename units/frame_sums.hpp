#pragma once
// A clock's time after many equal frames, summed as frame-by-frame additions would sum it.

#include <cstdint>

namespace unit_attack {

// `elapsed` with `dt` added `frames` times, each sum rounded: bit for bit the loop
// `for (k < frames) elapsed += dt`, without taking a step per frame.
double afterFrames(double elapsed, double dt, std::uint32_t frames);

}  // namespace unit_attack
