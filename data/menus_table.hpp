#pragma once
// The menu-bar captions and the army of the time-attack run.

#include <array>
#include <cstdint>
#include <string>

#include "data/table_sizes.hpp"

// Captions of the six menu-bar buttons, in button order.
extern const std::array<std::string, tables::kMenuCount> menu_str;

namespace tables::detail {
constexpr std::array<std::int32_t, kTimeAttackUnitCount> timeAttackUnits() {
    std::array<std::int32_t, kTimeAttackUnitCount> a{};
    int i = 0;
    for (int run = 1; run <= kClassCount; ++run)
        for (int k = 1; k <= run; ++k) a[i++] = k;
    a[i] = 0;
    return a;
}
}  // namespace tables::detail

// The fixed army of time attack: the runs 1; 1, 2; ...; 1..12, then a final 0.
inline constexpr std::array<std::int32_t, tables::kTimeAttackUnitCount> time_attack_unit_pt =
    tables::detail::timeAttackUnits();
inline constexpr int time_attack_unit_pt_max = tables::kTimeAttackUnitCount;
