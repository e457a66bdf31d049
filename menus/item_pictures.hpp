#pragma once
// Where an item's picture is cut from: the items menu's chests and the bestiary's item pages.

#include <string>

#include "engine/geometry.hpp"

namespace item_pictures {

inline constexpr float kCell = 24;

// Picture numbers 1000..1999 are cells of "icon_set.png", every other number of "icon_set2.png".
std::string sheet(int fileNo);
// Cell f mod 1000 of the sheet's 16-column grid of 24 x 24 cells.
engine::Rect cell(int fileNo);

// The same for item i (0..107), through its picture number.
std::string sheetOfItem(int i);
engine::Rect cellOfItem(int i);

}  // namespace item_pictures
