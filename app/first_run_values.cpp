// A new player's store, and the test that tells a returning player's store from it.

#include "app/first_run_values.hpp"

#include "app/record_table.hpp"

namespace first_run {

namespace {
// Walks the record table twice over: write stores the first-run values and then flushes,
// progressKey compares what is stored with those same values, as doubles.
double asDouble(const engine::Store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
}
}  // namespace

void write(engine::Store& store, std::int64_t now) {
    using namespace record_table;
    forEachEntry([](const Row& row) { return row.firstRun != nullptr; },
                 [&](const Row& row, int i) { record_table::write(store, row, i, row.firstRun(i, now)); });
    store.flush();
}

std::string progressKey(const engine::Store& store) {
    using namespace record_table;
    std::string found;
    forEachEntry(
        [](const Row& row) { return row.stored != Stored::notSaved && row.progress != Progress::none; },
        [&](const Row& row, int i) {
            // The walk cannot stop early, so later entries are passed over once a key is found.
            if (!found.empty()) return;
            const std::string key = keyOf(row, i);
            if (!store.has(key)) return;
            const double stored = store.getDouble(key);
            const double first = row.firstRun != nullptr ? asDouble(row.firstRun(i, 0)) : 0.0;
            // Equal is no progress: class 0 at its first level 1 does not count, at 2 it does. A
            // row without a first-run value is measured from 0.
            if (row.progress == Progress::up ? stored > first : stored < first) found = key;
        });
    return found;
}

}  // namespace first_run
