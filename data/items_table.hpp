#pragma once
// The 108 class items: names, effect captions and each item's effect kind.

#include <array>
#include <cstdint>
#include <string>

#include "data/table_sizes.hpp"

// The 108 class items: item index = class x 9 + k.

extern const std::array<std::string, tables::kItemCount> item_str;
extern const std::array<std::string, 4> item_kouka_str;  // index = item_kouka; 0 is unused

namespace tables::detail {
constexpr std::array<std::int32_t, kItemCount> itemEffects() {
    std::array<std::int32_t, kItemCount> a{};
    for (int i = 0; i < kItemCount; ++i) a[i] = 1 + (i % kItemsPerClass) / 3;
    return a;
}
constexpr std::array<std::int32_t, kItemCount> itemClasses() {
    std::array<std::int32_t, kItemCount> a{};
    for (int i = 0; i < kItemCount; ++i) a[i] = i / kItemsPerClass;
    return a;
}
}  // namespace tables::detail

// Effect kind: 1 attack (k 0..2), 2 HP (k 3..5), 3 coins (k 6..8).
inline constexpr std::array<std::int32_t, tables::kItemCount> item_kouka = tables::detail::itemEffects();
// The class the item belongs to.
inline constexpr std::array<std::int32_t, tables::kItemCount> item_kouka_kbn = tables::detail::itemClasses();
// Number of the item's picture.
extern const std::array<std::int32_t, tables::kItemCount> item_file_no;
