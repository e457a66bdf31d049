// Range-checked reads of saved values, with one line on standard error for each value replaced.

#include "app/stored_values.hpp"

#include <cmath>
#include <iostream>

#include "engine/store.hpp"

namespace stored_values {

namespace {
// Each read takes one value from the store and returns it when it lies within the caller's bounds;
// otherwise it picks a replacement, passes both to report and returns the replacement. The store
// is only read, so the old value stays there until something writes the key again.
template <typename T>
void report(const std::string& key, T stored, T used) {
    std::cerr << "quorvane: saved " << key << " = " << stored << " is out of range; using " << used << "\n";
}
}  // namespace

std::int64_t readInteger(const engine::Store& store, const std::string& key, std::int64_t lo,
                         std::int64_t hi) {
    const std::int64_t v = store.getInteger(key);
    if (v >= lo && v <= hi) return v;
    const std::int64_t used = v < lo ? lo : hi;
    report(key, v, used);
    return used;
}

std::int64_t readIntegerOr(const engine::Store& store, const std::string& key, std::int64_t lo,
                           std::int64_t hi, std::int64_t fallback) {
    const std::int64_t v = store.getInteger(key);
    if (v >= lo && v <= hi) return v;
    // The fallback is returned unchecked, even if it lies outside lo and hi.
    report(key, v, fallback);
    return fallback;
}

std::int64_t readTruncated(const engine::Store& store, const std::string& key, std::int64_t lo,
                           std::int64_t hi, std::int64_t nanValue) {
    const double v = store.getDouble(key);
    // NaN compares false with both bounds, so it would slip past the range test into the undefined
    // cast.
    if (std::isnan(v)) {
        report(key, v, static_cast<double>(nanValue));
        return nanValue;
    }
    // Compared as doubles first: converting a double beyond 64 bits is undefined.
    if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) {
        const std::int64_t used = v < static_cast<double>(lo) ? lo : hi;
        report(key, v, static_cast<double>(used));
        return used;
    }
    const auto t = static_cast<std::int64_t>(std::trunc(v));
    // A large bound can round up as a double: hi 9007199254740995 becomes ...996, so a stored
    // ...996 passes the test above and is cut back here, unreported.
    return t < lo ? lo : (t > hi ? hi : t);
}

float readFloat(const engine::Store& store, const std::string& key, float lo, float hi, float nanValue) {
    const float v = store.getFloat(key);
    // Without this test NaN would come out as hi, since v < lo is false for it.
    if (std::isnan(v)) {
        report(key, v, nanValue);
        return nanValue;
    }
    if (v >= lo && v <= hi) return v;
    const float used = v < lo ? lo : hi;
    report(key, v, used);
    return used;
}

}  // namespace stored_values
