// The game's start on a data folder as the store fuzz targets drive it (open the store, export it,
// load the saved game, save it, flush), and what must hold afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace fuzz {

// When a second open of the flushed file must give back exactly what the store held.
enum class RoundTrip {
    never,            // a table shape the store may accept without promising exact values
    ifOurSchemaOnly,  // when the file holds nothing but the store's own kv table
    always,           // a shape the store takes for its own (or must refuse)
};

struct StoreRun {
    static constexpr std::int64_t kClockStart = 1'700'000'000;

    std::int64_t clockStart = kClockStart;
    bool returningPlayer = true;  // init_kbn 1: the saved game is read, not written afresh
    bool timeAttack = false;
    RoundTrip roundTrip = RoundTrip::ifOurSchemaOnly;
};

// Runs the start on dataDir/save.db. Aborts, after a line on standard error, when a promise of
// the store, the export or the load step is broken: an unusable file deleted instead of moved
// aside, an export the import would refuse, a loaded field outside the range the game produces, a
// save that does not read back.
void openLoadSave(const std::string& dataDir, const StoreRun& run);

}  // namespace fuzz
