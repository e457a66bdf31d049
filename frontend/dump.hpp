#pragma once
// One headless dump: what it is built from and the line of JSON it prints.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

// One headless `dump`: the running scene, the sound, the outside calls and the game's own fields,
// as one JSON object. Taking a dump consumes the effects played and the outside calls made since
// the previous one.
// Its implicit move only moves json values, which the library declares noexcept: the check follows
// the library's inner calls to a throw that such a move cannot reach.
struct DumpInput {  // NOLINT(bugprone-exception-escape)
    std::uint64_t frame = 0;
    nlohmann::json state;                  // the game state record; left out when null
    std::optional<nlohmann::json> battle;  // the battle scene's fields; left out when absent
};

nlohmann::ordered_json buildDump(engine::Engine& engine, DumpInput input);

// The dump on one line. Text that is not valid UTF-8 is written with replacement characters
// instead of failing.
std::string dumpLine(const nlohmann::ordered_json& dump);
