#pragma once
// The 100 trophy captions.

#include <array>
#include <string>

#include "data/table_sizes.hpp"

// The 100 trophy captions, index = trophy number.
extern const std::array<std::string, tables::kTrophyCount> jisseki_str1;
