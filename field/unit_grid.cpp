// The unit grid's copy of the units' positions and the cells a box covers.

#include "field/unit_grid.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Below this magnitude a float difference is off by at most half a unit, so a box widened by
// kMargin on each side covers every position the exact test can accept.
constexpr float kStrayLimit = 4'194'304.0f;  // 2^22
constexpr double kMargin = 1.0;

}  // namespace

bool UnitGrid::isStray(float x, float y) {
    return !(std::fabs(x) < kStrayLimit && std::fabs(y) < kStrayLimit);
}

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

void UnitGrid::refresh(const UnitPool& units) {
    if (!isExact(units)) rebuild(units);
}

void UnitGrid::rebuild(const UnitPool& units) {
    // Read once from the sprites in slot order, then sorted into the cells by counting. Only the
    // first `count` entries of these are ever read, all written first: no clearing.
    std::array<std::int16_t, UnitPool::kSlots> cell;
    std::array<int, UnitPool::kSlots> slot;
    std::array<float, UnitPool::kSlots> x, y;
    int count = 0;
    strayCount_ = 0;
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        if (!units.isLive(u) || !units[u].sprite) continue;
        const engine::Vec2 at = units[u].sprite->position();
        atX_[static_cast<std::size_t>(u)] = at.x;
        atY_[static_cast<std::size_t>(u)] = at.y;
        if (isStray(at.x, at.y)) {
            const auto k = static_cast<std::size_t>(strayCount_++);
            strayX_[k] = at.x;
            strayY_[k] = at.y;
            straySlot_[k] = u;
            continue;
        }
        const auto k = static_cast<std::size_t>(count++);
        cell[k] = static_cast<std::int16_t>(cellOf(at.y, kRows) * kColumns + cellOf(at.x, kColumns));
        slot[k] = u;
        x[k] = at.x;
        y[k] = at.y;
    }
    for (auto& set : columns_) set.clear();
    for (auto& set : rows_) set.clear();
    for (int k = 0; k < count; ++k) {
        const auto from = static_cast<std::size_t>(k);
        columns_[static_cast<std::size_t>(cell[from] % kColumns)].add(slot[from]);
        rows_[static_cast<std::size_t>(cell[from] / kColumns)].add(slot[from]);
    }
    cellStart_.fill(0);
    for (int k = 0; k < count; ++k)
        ++cellStart_[static_cast<std::size_t>(cell[static_cast<std::size_t>(k)]) + 1];
    for (int c = 0; c < kCells; ++c)
        cellStart_[static_cast<std::size_t>(c) + 1] += cellStart_[static_cast<std::size_t>(c)];
    std::array<int, kCells> fill{};
    for (int k = 0; k < count; ++k) {
        const auto from = static_cast<std::size_t>(k);
        const auto c = static_cast<std::size_t>(cell[from]);
        const auto to = static_cast<std::size_t>(cellStart_[c]) + static_cast<std::size_t>(fill[c]++);
        x_[to] = x[from];
        y_[to] = y[from];
        slot_[to] = slot[from];
    }
    built_ = true;
    positionChanges_ = engine::Node::positionChanges();
    occupantChanges_ = units.occupantChanges();
}
