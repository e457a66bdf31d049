#pragma once
// The skill level table: how many price steps the next level of a skill costs, by levels owned.

#include <array>
#include <cstdint>

#include "data/table_sizes.hpp"

// Entry v: the number of ×1.2 steps applied to the base price for level v + 1 when v levels are
// owned. A skill has tables::kSkillLevelMax levels, so there is no entry for v = 5.
inline constexpr std::array<std::int32_t, tables::kSkillLevelMax> skill_price_steps = {10, 25, 50, 75, 99};
