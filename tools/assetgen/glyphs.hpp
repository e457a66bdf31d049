#pragma once

// Small pictograms (a sword, a speaker, a gear, ...) drawn in a square: icon cells, the round field
// buttons and the how-to panels all use them.

#include <string>

#include "canvas.hpp"

namespace assetgen {

// Draws glyph `name` in the square of side `size` centred at (cx, cy); `accent` colours its metal or
// gem part (items of one kind differ by it). Returns false for an unknown name.
bool drawGlyph(Canvas& c, const std::string& name, double cx, double cy, double size, Rgba accent);

}  // namespace assetgen
