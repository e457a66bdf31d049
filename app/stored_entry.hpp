#pragma once
// One saved entry of the record table as the load keeps it: read and brought into the game's range.

#include <cstdint>
#include <optional>

#include "engine/store.hpp"

namespace record_table {
struct Row;
}

namespace stored_entry {

// Entry i of the row read from the store under the row's range rule, with the load's one line on
// standard error for a value it replaces; nothing for a row the load does not bring into range.
// `lordHpMax` bounds the demon lord's health (the current lord's full health). A launch count is
// returned as stored: the one more launch is the load's business, not a range.
std::optional<engine::Store::Value> read(const engine::Store& store, const record_table::Row& row, int i,
                                         std::int64_t lordHpMax);

}  // namespace stored_entry
