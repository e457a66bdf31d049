#pragma once

// The soak's store: a returning player with all twelve classes unlocked at their top production,
// HP and hit levels, against a demon lord that outlasts a day of play. The soak fills the field's
// 1,000 slots itself.

#include <cstdint>
#include <string>

namespace soak {

// What the store holds, for the soak's output.
inline constexpr const char* kFullFieldDescription =
    "all 12 classes; production, HP and hit levels 100, power and special-move levels 1; "
    "the last demon lord (77,777,777,777,777 HP)";

// Writes the store into dataDir/save.db with its clocks at `clock`; false (and a message on
// standard error) when it could not be written.
bool writeFullFieldStore(const std::string& dataDir, std::int64_t clock);

}  // namespace soak
