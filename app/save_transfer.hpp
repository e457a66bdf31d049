#pragma once
// The saved game as one JSON document, out of the store and checked on its way back in.

#include <cstdint>
#include <map>
#include <string>

#include "engine/store.hpp"

// The document, one key a line so that it reads and compares well:
//   {"game": "quorvane", "version": 1, "exported": "2026-12-25T05:33:28Z",
//    "keys": [{"key": "key_goald", "type": "real", "value": 5000.0}, ...]}
// Keys come in the order the game saves them; each value is the one the load keeps.
namespace save_transfer {

constexpr int kVersion = 1;

// The saved keys of `store` as the document, exported at epoch second `now`. A key the game does
// not know is left out, and a value the load would correct goes out corrected; each says so in a
// line on standard error.
std::string exportDocument(const engine::Store& store, std::int64_t now);

struct Checked {
    std::map<std::string, engine::Store::Value> values;  // the store the document describes
    std::string error;                                   // the first fault, by key; "" when good
};

// Reads a document back: its version, then every entry in order, which must be a key the game
// knows, once, of the type it is stored as, with a value the load keeps as it is (in range).
Checked checkDocument(const std::string& text);

}  // namespace save_transfer
