#pragma once
// A unit's picture sheets and cells.

#include <array>
#include <cstddef>
#include <string>

#include "engine/geometry.hpp"
#include "engine/picture_name.hpp"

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
// The same name, made once: cycles show these every few frames. The reference stays valid for
// the whole run.
const std::string& sheetName(int kind, int variant, int sheetNo);
// The same name interned, made once as well.
const engine::PictureName& sheetPicture(int kind, int variant, int sheetNo);
// The cells' cut-outs, in order.
template <std::size_t N>
constexpr std::array<engine::Rect, N> cellRects(const Cell (&cells)[N]) {
    std::array<engine::Rect, N> rects{};
    for (std::size_t i = 0; i < N; ++i) rects[i] = engine::Rect{cells[i].x, cells[i].y, kCell, kCell};
    return rects;
}

}  // namespace unit_pictures
