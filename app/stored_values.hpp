#pragma once
// Reads of the saved game kept inside the values the game itself can produce.

#include <cstdint>
#include <string>

namespace engine {
class Store;
}

// Reads of the saved game that keep every value inside what the game itself can produce. A value
// outside is replaced (by the nearest bound, or by `fallback` where a bound would invent data)
// and reported on standard error with one line naming the key.
namespace stored_values {

std::int64_t readInteger(const engine::Store& store, const std::string& key, std::int64_t lo,
                         std::int64_t hi);
// Outside [lo, hi] the value becomes `fallback` instead of the nearest bound.
std::int64_t readIntegerOr(const engine::Store& store, const std::string& key, std::int64_t lo,
                           std::int64_t hi, std::int64_t fallback);
// A double truncated toward zero into [lo, hi]; NaN becomes `nanValue`.
std::int64_t readTruncated(const engine::Store& store, const std::string& key, std::int64_t lo,
                           std::int64_t hi, std::int64_t nanValue);
// A float in [lo, hi]; NaN becomes `nanValue`, infinities the nearest bound.
float readFloat(const engine::Store& store, const std::string& key, float lo, float hi, float nanValue);

}  // namespace stored_values
