#pragma once
// The picture names and cells each class's cycle shows, made once for the whole run.

#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/picture_name.hpp"
#include "units/attack_table.hpp"
#include "units/cycle_program.hpp"

namespace unit_attack {

// A class's weapon picture and its effect strip, by name and cut-out: every cycle points at
// these instead of making its own.
struct ClassPictures {
    std::string buki;                                // empty when the class has none
    std::string effect;                              // the strip's picture
    engine::PictureName bukiPicture, effectPicture;  // the same names interned
    std::vector<engine::Rect> strip;

    CellList effectCells() const { return {&effectPicture, strip.data(), static_cast<int>(strip.size())}; }
    // The strip's cells, shown from another picture of the same layout.
    CellList cellsOf(const engine::PictureName& file) const {
        return {&file, strip.data(), static_cast<int>(strip.size())};
    }
};

// kind 1..12; any other kind gets the first class's.
const ClassPictures& classPictures(int kind);

// A strip's cells read left to right, row after row.
std::vector<engine::Rect> stripRects(const EffectStrip& strip);

}  // namespace unit_attack
