#pragma once
// Where the live units stand, copied from their sprites and binned into a uniform grid, so a box
// is tested against the units near it instead of all 1,000.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "field/unit_pool.hpp"

// A copy of every live unit's position, kept in cells of kCell × kCell over the field. The copy
// is only used while it is exact: no node has been placed and no unit has joined or left the pool
// since it was taken (refresh() takes it again otherwise). Positions outside the cells go to the
// edge cells, so every unit is found by a box that covers it wherever it stands.
class UnitGrid {
  public:
    static constexpr float kCell = 32;
    static constexpr int kColumns = 20;  // 640 across
    static constexpr int kRows = 36;     // 1,152 up

    // Slots as bits, lowest slot first.
    class SlotSet {
      public:
        static constexpr int kWords = (UnitPool::kSlots + 63) / 64;
        void clear() { words_.fill(0); }
        void add(int slot, bool in = true) {
            words_[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{in}
                                                           << (static_cast<unsigned>(slot) % 64);
        }
        // Adds every slot of `other`.
        void addAll(const SlotSet& other) {
            for (std::size_t w = 0; w < words_.size(); ++w) words_[w] |= other.words_[w];
        }
        // Keeps only the slots also in `other`.
        void keepAll(const SlotSet& other) {
            for (std::size_t w = 0; w < words_.size(); ++w) words_[w] &= other.words_[w];
        }
        bool contains(int slot) const {
            return (words_[static_cast<std::size_t>(slot) / 64] >> (static_cast<unsigned>(slot) % 64)) & 1;
        }
        // Calls f(slot) for every slot in the set, in rising order.
        template <class F>
        void forEach(F&& f) const {
            for (int w = 0; w < kWords; ++w) {
                for (std::uint64_t bits = words_[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1)
                    f(w * 64 + std::countr_zero(bits));
            }
        }

      private:
        std::array<std::uint64_t, kWords> words_{};
    };

    // Takes the copy again unless the one held is still exact. The units' sprites are read
    // through the pool's depths, which the frame's depth sort keeps at hand.
    void refresh(UnitPool& units);
    bool isExact(const UnitPool& units) const {
        return built_ && positionChanges_ == engine::Node::positionChanges() &&
               occupantChanges_ == units.occupantChanges();
    }
    // Where a unit of the copy stands, by slot: a hit test strikes the crowd it found without
    // reading each unit's sprite again.
    engine::Vec2 positionOf(int slot) const {
        return {atX_[static_cast<std::size_t>(slot)], atY_[static_cast<std::size_t>(slot)]};
    }

    // Adds to `out` every unit of the copy at a position (x, y) with |x − cx| ≤ halfWidth and
    // |y − cy| ≤ halfHeight for which inside(x, y) holds. `inside` decides, on the very floats the
    // sprites hold, at the box's edge only: it must hold wherever |x − cx| and |y − cy| are within
    // the halves. Only the cells such a position can lie in are looked at, and those wholly inside
    // the box are taken whole.
    template <class Inside>
    void collect(float cx, float cy, float halfWidth, float halfHeight, Inside&& inside, SlotSet& out) const {
        const Span across = span(cx, halfWidth, kColumns);
        const Span upDown = span(cy, halfHeight, kRows);
        const Span inAcross = within(cx, halfWidth, kColumns);
        const Span inUpDown = within(cy, halfHeight, kRows);
        const bool whole = inAcross.first <= inAcross.last && inUpDown.first <= inUpDown.last;
        if (whole) {
            // A unit stands in exactly one cell: in one of the columns and one of the rows.
            SlotSet inner, rows;
            for (int c = inAcross.first; c <= inAcross.last; ++c)
                inner.addAll(columns_[static_cast<std::size_t>(c)]);
            for (int r = inUpDown.first; r <= inUpDown.last; ++r)
                rows.addAll(rows_[static_cast<std::size_t>(r)]);
            inner.keepAll(rows);
            out.addAll(inner);
        }
        SlotSet odd;
        for (int row = upDown.first; row <= upDown.last; ++row) {
            if (whole && row >= inUpDown.first && row <= inUpDown.last) {
                test(row, across.first, inAcross.first - 1, inside, out, odd);
                test(row, inAcross.last + 1, across.last, inside, out, odd);
            } else {
                test(row, across.first, across.last, inside, out, odd);
            }
        }
        out.addAll(odd);
        for (int e = 0; e < strayCount_; ++e) {
            const auto k = static_cast<std::size_t>(e);
            if (inside(strayX_[k], strayY_[k])) out.add(straySlot_[k]);
        }
    }

  private:
    static constexpr int kCells = kColumns * kRows;

    // A range of cell columns or rows, both ends included.
    struct Span {
        int first;
        int last;
    };
    // The cells a position within `half` of `centre` can lie in (all of them when that cannot
    // be told exactly).
    static Span span(float centre, float half, int cells);
    static int cellOf(double v, int cells) {
        // The cell side is a power of two: times its inverse is the very quotient, without the
        // wait of a division.
        static_assert(std::has_single_bit(static_cast<unsigned>(kCell)) && kCell == static_cast<int>(kCell));
        const double cell = std::floor(v * (1.0 / static_cast<double>(kCell)));
        return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(cells - 1)));
    }
    // cellOf for a position that is no stray: |v| < 2^22, so v / kCell is exact in float, and
    // its truncation differs from its floor only below 0, which both clamp to cell 0.
    static int standingCell(float v, int cells) {
        const int cell = static_cast<int>(v * (1.0f / kCell));
        return cell < 0 ? 0 : cell > cells - 1 ? cells - 1 : cell;
    }
    // The cells every position of which is within `half` of `centre`: none of the edge cells,
    // which hold every position beyond them too. Empty (first > last) when there are none.
    static Span within(float centre, float half, int cells);
    // Tests the units of cells first .. last of a row, both ends included.
    template <class Inside>
    void test(int row, int first, int last, Inside& inside, SlotSet& out, SlotSet& odd) const {
        if (first > last) return;
        const std::size_t rowStart = static_cast<std::size_t>(row) * kColumns;
        const int from = cellStart_[rowStart + static_cast<std::size_t>(first)];
        const int to = cellStart_[rowStart + static_cast<std::size_t>(last) + 1];
        // Added either way: a crowd's unpredictable answers must not cost a branch each.
        // Neighbours go to two sets in turn: marks into one word wait on each other, so a
        // single set would hold every mark of a cell in one line.
        int e = from;
        for (; e + 1 < to; e += 2) {
            const auto k = static_cast<std::size_t>(e);
            out.add(slot_[k], inside(x_[k], y_[k]));
            odd.add(slot_[k + 1], inside(x_[k + 1], y_[k + 1]));
        }
        if (e < to) {
            const auto k = static_cast<std::size_t>(e);
            out.add(slot_[k], inside(x_[k], y_[k]));
        }
    }
    // Below this magnitude a float difference is off by at most half a unit, so a box widened by
    // kMargin on each side covers every position the exact test can accept.
    static constexpr float kStrayLimit = 4'194'304.0f;  // 2^22
    // Positions too far out (or not numbers) for a cell to be told exactly: tested one by one.
    static bool isStray(float x, float y) {
        return !(std::fabs(x) < kStrayLimit && std::fabs(y) < kStrayLimit);
    }

    void rebuild(UnitPool& units);

    bool built_ = false;
    std::uint64_t positionChanges_ = 0;
    std::uint64_t occupantChanges_ = 0;
    // The units of cell c are entries cellStart_[c] .. cellStart_[c + 1] − 1, row by row.
    std::array<int, kCells + 1> cellStart_{};
    std::array<float, UnitPool::kSlots> x_{};
    std::array<float, UnitPool::kSlots> y_{};
    std::array<std::int16_t, UnitPool::kSlots> slot_{};
    // The copied units of each cell column and each cell row, strays left out.
    std::array<SlotSet, kColumns> columns_{};
    std::array<SlotSet, kRows> rows_{};
    // Every copied unit's position by slot, strays included.
    std::array<float, UnitPool::kSlots> atX_{};
    std::array<float, UnitPool::kSlots> atY_{};
    int strayCount_ = 0;
    std::array<float, UnitPool::kSlots> strayX_{};
    std::array<float, UnitPool::kSlots> strayY_{};
    std::array<int, UnitPool::kSlots> straySlot_{};
};
