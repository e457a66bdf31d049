#pragma once
// The twelve unit classes: names, bestiary lines and base values by class.

#include <array>
#include <cstdint>
#include <string>

#include "data/table_sizes.hpp"

// The twelve unit classes and their base values, in unit-index order.

extern const std::array<std::string, tables::kClassCount> unit_str;     // name in running text
extern const std::array<std::string, tables::kClassCount> lv_unit_str;  // level-menu caption, blanks kept
// Three bestiary lines per class (3c, 3c + 1, 3c + 2); the third is always empty.
extern const std::array<std::string, 3 * tables::kClassCount> zukan_u_setumei;

namespace tables::detail {
// Attack power and fall reward: 10 x 4^class.
constexpr std::int64_t classBasePower(int c) {
    std::int64_t v = 10;
    for (int i = 0; i < c; ++i) v *= 4;
    return v;
}
constexpr std::array<std::int32_t, kClassCount> classBasePowers() {
    std::array<std::int32_t, kClassCount> a{};
    for (int c = 0; c < kClassCount; ++c) a[c] = static_cast<std::int32_t>(classBasePower(c));
    return a;
}
constexpr std::array<std::int64_t, kClassCount> classBasePowers64() {
    std::array<std::int64_t, kClassCount> a{};
    for (int c = 0; c < kClassCount; ++c) a[c] = classBasePower(c);
    return a;
}
}  // namespace tables::detail

inline constexpr std::array<std::int32_t, tables::kClassCount> unit_hp_kihon = {100, 120, 144, 172, 207, 250,
                                                                                300, 360, 432, 518, 622, 750};
inline constexpr std::array<std::int32_t, tables::kClassCount> unit_damage_kihon =
    tables::detail::classBasePowers();
inline constexpr std::array<std::int32_t, tables::kClassCount> goald_cnt_kihon =
    tables::detail::classBasePowers();
// The same fall rewards in 64 bits, for the bestiary's companion pages.
inline constexpr std::array<std::int64_t, tables::kClassCount> goald_cnt_kihon2 =
    tables::detail::classBasePowers64();

// Base production interval (seconds) and base attack-interval value per class.
inline constexpr std::array<float, tables::kClassCount> unit_seisan_kihon = {
    10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
inline constexpr std::array<float, tables::kClassCount> unit_hit_kihon = {
    10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
// Base special-move multiplier, one for all classes.
inline constexpr float unit_ougi_kihon = 10.0f;

namespace tables::detail {
constexpr std::array<std::int64_t, kClassCount * kLevelKinds> levelPrices() {
    constexpr std::int64_t kindFactor[kLevelKinds] = {1, 2, 3, 1, 2};
    std::array<std::int64_t, kClassCount * kLevelKinds> a{};
    std::int64_t base = 200;
    for (int c = 0; c < kClassCount; ++c, base *= 5)
        for (int k = 0; k < kLevelKinds; ++k) a[c * kLevelKinds + k] = base * kindFactor[k];
    return a;
}
}  // namespace tables::detail

// Base level prices, index class x 5 + kind (production, HP, power, hit, special move):
// 200 x 5^class x (1, 2, 3, 1, 2)[kind].
inline constexpr std::array<std::int64_t, tables::kClassCount* tables::kLevelKinds> lv_kingaku =
    tables::detail::levelPrices();

// Full HP of each demon lord, index maou_kbn.
inline constexpr std::array<std::int64_t, tables::kMaouCount> maou_hp_max_kihon = {
    1'000'000,      9'999'999,       60'000'000,        500'000'000,       4'444'444'444,
    36'000'000'000, 200'000'000'000, 1'600'000'000'000, 77'777'777'777'777};
