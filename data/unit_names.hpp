#pragma once
// The twelve class names as literals, for the tables built from them at start-up.

#include <array>

#include "data/table_sizes.hpp"

namespace tables::detail {
// The class names as literals, so the rule-built text tables of other files can use them while
// the globals are still being built.
inline constexpr std::array<const char*, kClassCount> kUnitNames = {
    "冒险者", "战士", "魔法使", "弓箭手", "剑士", "刺客", "神官", "侍", "咒术士", "魔导士", "勇者", "公主"};
}  // namespace tables::detail
