#pragma once

// The game state record as one table: a row a field, with its save key, how it is stored, its
// first-run value, how the load brings it into range and its dump name. The load, the save, the
// first-run store, the progress test and the dump all walk this table, so a saved field is one row.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store.hpp"

class GameApp;

namespace record_table {

// How a field reaches the store: not at all, as an integer, as a double, as a float.
enum class Stored { notSaved, integer, real, single };

// What `save` writes: the field, the current time instead of the field, or nothing (a key another
// part writes where it changes).
enum class Save { field, now, none };

// When the load reads it: never, outside time attack only (the main state), or in both modes.
enum class Load { never, mainState, always };

// How the load brings a stored value into the game's range, reporting what it changes.
enum class Clamp {
    none,
    nearestBound,  // to the nearest of lo, hi
    orFallback,    // outside [lo, hi]: `fallback` (a bound would invent a monster)
    truncated,     // a double truncated toward zero into [lo, hi]; NaN becomes `fallback`
    lordHp,        // truncated into [0, the current lord's full HP], which it sets; NaN: full HP
    single,        // a float in [floatLo, floatHi]; NaN becomes `fallback`
    launchCount,   // nearest bound, then one more launch (the count stops at hi)
};

// Which way play moves a stored value away from its first-run value.
enum class Progress { none, up, down };

struct Row {
    const char* name = "";  // the field's name, its dump name and, after "key_", its save key
    int count = 1;          // 1, or the entries of a numbered family "key_<name>_<i>"
    Stored stored = Stored::notSaved;
    Save save = Save::none;
    Load load = Load::never;
    Clamp clamp = Clamp::none;
    std::int64_t lo = 0, hi = 0;
    float floatLo = 0, floatHi = 0;
    double fallback = 0;
    // The first-run value of entry i; null when a first run leaves the key unwritten.
    engine::Store::Value (*firstRun)(int i, std::int64_t now) = nullptr;
    Progress progress = Progress::none;
    // Consecutive rows marked so are saved and loaded class by class (all five levels of class 0,
    // then of class 1, ...), as the level families always have been.
    bool byClass = false;

    // ---- access to the field ----
    engine::Store::Value (*get)(const GameApp& app, int i) = nullptr;
    void (*set)(GameApp& app, int i, const engine::Store::Value& v) = nullptr;
    nlohmann::json (*dump)(const GameApp& app) = nullptr;

    // The save key of each entry, filled in by rows().
    std::vector<std::string> keys = {};
};

// Every field of the record, in the order the save writes them.
const std::vector<Row>& rows();

// The save key of entry i of a row.
std::string keyOf(const Row& row, int i);

// Writes v as entry i of the row into the store, as the row is stored.
void write(engine::Store& store, const Row& row, int i, const engine::Store::Value& v);

// Calls f(row, i) for every entry of every row for which `take(row)` holds, in save order (the
// class-by-class runs interleaved).
template <typename Take, typename F>
void forEachEntry(Take take, F f) {
    const auto& all = rows();
    for (std::size_t r = 0; r < all.size();) {
        if (!all[r].byClass) {
            if (take(all[r]))
                for (int i = 0; i < all[r].count; ++i) f(all[r], i);
            ++r;
            continue;
        }
        std::size_t end = r;
        while (end < all.size() && all[end].byClass) ++end;
        for (int i = 0; i < all[r].count; ++i)
            for (std::size_t k = r; k < end; ++k)
                if (take(all[k])) f(all[k], i);
        r = end;
    }
}

}  // namespace record_table
