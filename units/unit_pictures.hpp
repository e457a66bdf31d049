#pragma once
// A unit's picture sheets and cells, and the actions that change them.

#include <initializer_list>
#include <string>

#include "engine/actions.hpp"
#include "engine/geometry.hpp"

// The pictures of a unit: "unit_<kind>_<variant>_<sheet>.png", sheets 1..4 of 64 x 64 cells.
namespace unit_pictures {

inline constexpr float kCell = 64;
// The resting picture, sheet 3.
inline constexpr engine::Rect kRestCell{64, 64, kCell, kCell};
inline constexpr int kRestSheet = 3;

// A cell by its top-left corner in the sheet.
struct Cell {
    float x;
    float y;
};

std::string sheet(int kind, int variant, int sheetNo);
// The cells of one sheet in order, each shown for cellSeconds, once.
engine::ActionPtr cells(int kind, int variant, int sheetNo, std::initializer_list<Cell> list,
                        double cellSeconds);
// Shows one cell at once.
engine::ActionPtr setCell(int kind, int variant, int sheetNo, Cell cell);
// Shows a whole picture, or a cut-out of one, at once.
engine::ActionPtr setPicture(std::string file);
engine::ActionPtr setPicture(std::string file, engine::Rect cutOut);

}  // namespace unit_pictures
