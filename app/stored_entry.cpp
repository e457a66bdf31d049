// One saved entry as the load keeps it: the row's range rule applied to what the store holds.

#include "app/stored_entry.hpp"

#include "app/record_table.hpp"
#include "app/stored_values.hpp"

namespace stored_entry {

// Chooses the stored_values read that fits the row's clamp and hands it the row's bounds, so any
// correction and its message come from there. Truncated rows come back as integers even when they
// are stored as reals, which is why the transfer code passes the result through asStored.
std::optional<engine::Store::Value> read(const engine::Store& store, const record_table::Row& row, int i,
                                         std::int64_t lordHpMax) {
    using namespace stored_values;
    using record_table::Clamp;
    const std::string key = record_table::keyOf(row, i);
    switch (row.clamp) {
        case Clamp::nearestBound:
        case Clamp::launchCount:
            return readInteger(store, key, row.lo, row.hi);
        case Clamp::orFallback:
            return readIntegerOr(store, key, row.lo, row.hi, static_cast<std::int64_t>(row.fallback));
        case Clamp::truncated:
            return readTruncated(store, key, row.lo, row.hi, static_cast<std::int64_t>(row.fallback));
        case Clamp::lordHp:
            // The row's own lo and hi play no part: with lordHpMax 500, a stored 700.9 or NaN both
            // give 500.
            return readTruncated(store, key, 0, lordHpMax, lordHpMax);
        case Clamp::single:
            return static_cast<double>(
                readFloat(store, key, row.floatLo, row.floatHi, static_cast<float>(row.fallback)));
        case Clamp::none:
            break;
    }
    return std::nullopt;
}

}  // namespace stored_entry
