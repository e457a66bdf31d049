#pragma once
// The coin cap and the one addition every payer uses, which saturates at the cap.

#include <cstdint>

// Coin amounts are capped at this value.
inline constexpr std::int64_t kCoinCap = 7'777'777'777'777'777'777;
// A sum below this counts as wrapped.
inline constexpr std::int64_t kWrappedSumFloor = -10'000;

// a + b for coin amounts, the one addition every payer uses. A sum that overflows 64 bits or ends
// below -10,000 counts as wrapped and becomes the cap; a sum at or above the cap is the cap.
std::int64_t addCoins(std::int64_t a, std::int64_t b);
