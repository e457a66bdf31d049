// The save-key names of the per-class level families, built from their prefixes.

#include "data/keys_table.hpp"

namespace {
// Appends the class index in plain decimal without padding, so the prefix key_hp_lv_ gives
// key_hp_lv_0 up to key_hp_lv_11. These strings are save keys: with a changed prefix they no
// longer match what was stored under the old name.
std::array<std::string, tables::kClassCount> keyFamily(const std::string& prefix) {
    std::array<std::string, tables::kClassCount> a;
    for (int c = 0; c < tables::kClassCount; ++c) a[c] = prefix + std::to_string(c);
    return a;
}
}  // namespace

const std::array<std::string, tables::kClassCount> key_seisan_lv = keyFamily("key_seisan_lv_");
const std::array<std::string, tables::kClassCount> key_hp_lv = keyFamily("key_hp_lv_");
const std::array<std::string, tables::kClassCount> key_power_lv = keyFamily("key_power_lv_");
const std::array<std::string, tables::kClassCount> key_hit_lv = keyFamily("key_hit_lv_");
const std::array<std::string, tables::kClassCount> key_ougi_lv = keyFamily("key_ougi_lv_");
