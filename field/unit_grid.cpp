// The unit grid's copy of the units' positions and the cells a box covers.

#include "field/unit_grid.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 1.0;

}  // namespace

UnitGrid::Span UnitGrid::span(float centre, float half, int cells) {
    if (!(std::fabs(centre) < kStrayLimit && half >= 0 && half < kStrayLimit)) return {0, cells - 1};
    const double c = centre, h = half;
    return {cellOf(c - h - kMargin, cells), cellOf(c + h + kMargin, cells)};
}

UnitGrid::Span UnitGrid::within(float centre, float half, int cells) {
    if (!(std::fabs(centre) < kStrayLimit && half >= 0 && half < kStrayLimit)) return {1, 0};
    // Cell c holds kCell·c ≤ v < kCell·(c + 1); the box holds centre − half ≤ v ≤ centre + half,
    // taken exactly in double. Inside it by reals, the float test holds too: the difference
    // rounds towards the half, never past it.
    const double low = static_cast<double>(centre) - half, high = static_cast<double>(centre) + half;
    const double cell = kCell;
    const int first = std::max(1, static_cast<int>(std::ceil(low / cell)));
    const int last = std::min(cells - 2, static_cast<int>(std::floor(high / cell)) - 1);
    return {first, last};
}

void UnitGrid::refresh(UnitPool& units) {
    if (!isExact(units)) rebuild(units);
}

void UnitGrid::rebuild(UnitPool& units) {
    // Read once from the sprites in slot order, then sorted into the cells by counting, in slot
    // order again: each cell holds its units lowest slot first.
    constexpr std::uint8_t kNoCell = 0xff;
    static_assert(kColumns < kNoCell && kRows < kNoCell);
    std::array<std::uint8_t, UnitPool::kSlots> columnOf, rowOf;
    strayCount_ = 0;
    cellStart_.fill(0);
    // Every live unit with a sprite has its depth, and no other slot.
    const std::array<UnitPool::Depth, UnitPool::kSlots>& depths = units.depths();
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        const auto at = static_cast<std::size_t>(u);
        columnOf[at] = kNoCell;
        if (depths[at].sprite == nullptr) continue;
        const engine::Vec2 p = depths[at].sprite->position();
        atX_[at] = p.x;
        atY_[at] = p.y;
        if (isStray(p.x, p.y)) {
            const auto k = static_cast<std::size_t>(strayCount_++);
            strayX_[k] = p.x;
            strayY_[k] = p.y;
            straySlot_[k] = u;
            continue;
        }
        const int column = standingCell(p.x, kColumns), row = standingCell(p.y, kRows);
        columnOf[at] = static_cast<std::uint8_t>(column);
        rowOf[at] = static_cast<std::uint8_t>(row);
        ++cellStart_[static_cast<std::size_t>(row * kColumns + column) + 1];
    }
    for (int c = 0; c < kCells; ++c)
        cellStart_[static_cast<std::size_t>(c) + 1] += cellStart_[static_cast<std::size_t>(c)];
    for (auto& set : columns_) set.clear();
    for (auto& set : rows_) set.clear();
    // Each cell's start moves on as its units are placed, to the next cell's start at the end.
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        const auto at = static_cast<std::size_t>(u);
        if (columnOf[at] == kNoCell) continue;
        const int column = columnOf[at], row = rowOf[at];
        const std::size_t cell = static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
        const auto to = static_cast<std::size_t>(cellStart_[cell]++);
        x_[to] = atX_[at];
        y_[to] = atY_[at];
        slot_[to] = static_cast<std::int16_t>(u);
        columns_[static_cast<std::size_t>(column)].add(u);
        rows_[static_cast<std::size_t>(row)].add(u);
    }
    std::copy_backward(cellStart_.begin(), cellStart_.end() - 1, cellStart_.end());
    cellStart_[0] = 0;
    built_ = true;
    positionChanges_ = engine::Node::positionChanges();
    occupantChanges_ = units.occupantChanges();
}
