#pragma once
// Save-key names of the five per-class level families.

#include <array>
#include <string>

#include "data/table_sizes.hpp"

// Save-key names of the five level families: "key_seisan_lv_0" .. "key_seisan_lv_11" and so on.
extern const std::array<std::string, tables::kClassCount> key_seisan_lv;
extern const std::array<std::string, tables::kClassCount> key_hp_lv;
extern const std::array<std::string, tables::kClassCount> key_power_lv;
extern const std::array<std::string, tables::kClassCount> key_hit_lv;
extern const std::array<std::string, tables::kClassCount> key_ougi_lv;
