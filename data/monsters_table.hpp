#pragma once
// The 99 monster kinds' names and bestiary lines.

#include <array>
#include <string>

#include "data/table_sizes.hpp"

// The 99 monster kinds, in 11 groups of 9 (bestiary pages and spawning tiers).

extern const std::array<std::string, tables::kMonsterCount> enemy_name;
// Two bestiary lines per kind, separated by "\n" ("\r\n" for kinds 93 and 94).
extern const std::array<std::string, tables::kMonsterCount> enemy_info;
