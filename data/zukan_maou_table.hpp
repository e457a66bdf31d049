#pragma once
// The bestiary's demon-lord pages: name, picture, three lines and six moves of each lord.

#include <array>
#include <string>

#include "data/table_sizes.hpp"

struct ZukanMaou {
    std::string name;
    std::string picture;
    float scale;
    std::array<std::string, 3> lines;
    std::array<std::string, 6> moves;
};

// Index maou_kbn: the nine lords of the ladder.
extern const std::array<ZukanMaou, tables::kMaouCount> zukan_maou;
// The lord of time attack.
extern const ZukanMaou zukan_time_maou;
