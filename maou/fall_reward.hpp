#pragma once
// The coins a fallen unit pays, from its class's reward and the multipliers.

#include <cstdint>

// Coins a fallen unit pays: its class's base reward, then the overall coin multiplier (from 0.1
// up), the class's own multiplier (only above 0.1), the game speed, and three times that while
// a chest's bonus runs. Each product is taken in single precision and truncated; the result
// saturates instead of overflowing.
std::int64_t fallReward(std::int64_t goaldCnt, float koukaGoald, float koukaClass, float speed,
                        std::int32_t takaraBonusKbn);
