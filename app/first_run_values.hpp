#pragma once

// The values a new player's store starts with, and the test that tells a returning player's store.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.hpp"

namespace first_run {

struct Entry {
    std::string key;
    engine::Store::Value value;
    bool asFloat = false;  // written through setFloat (single precision)
};

// Every key a first run writes, with its value; `now` for the two time stamps.
std::vector<Entry> values(std::int64_t now);
void write(engine::Store& store, std::int64_t now);

// The first key whose stored value shows play beyond a new player's start (a level, coins, a
// trophy, a count above its first-run value, damage to the first demon lord), or "" when none
// does. Time stamps and volumes are not progress.
std::string progressKey(const engine::Store& store);

}  // namespace first_run
