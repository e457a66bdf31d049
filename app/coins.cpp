// The capped addition of coin amounts.

#include "app/coins.hpp"

std::int64_t addCoins(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum < kWrappedSumFloor) return kCoinCap;
    return sum >= kCoinCap ? kCoinCap : sum;
}
