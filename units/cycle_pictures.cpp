// Each class's cycle pictures, made from the attack table on first use.

#include "units/cycle_pictures.hpp"

#include <array>

namespace unit_attack {

// Cell i sits at column i % perRow and row i / perRow: with 5 per row, cell 7 is cut at column 2,
// row 1.
std::vector<engine::Rect> stripRects(const EffectStrip& strip) {
    std::vector<engine::Rect> rects;
    // A negative count cast to size_t would ask for a huge block; it yields an empty list instead.
    rects.reserve(static_cast<std::size_t>(strip.cells > 0 ? strip.cells : 0));
    for (int i = 0; i < strip.cells; ++i) {
        // Without a positive perRow all cells lie in one row, which also avoids dividing by zero.
        const int col = strip.perRow > 0 ? i % strip.perRow : i;
        const int row = strip.perRow > 0 ? i / strip.perRow : 0;
        rects.emplace_back(static_cast<float>(col) * strip.cellWidth,
                           static_cast<float>(row) * strip.cellHeight, strip.cellWidth, strip.cellHeight);
    }
    return rects;
}

const ClassPictures& classPictures(int kind) {
    // Built once and never changed afterwards, so the pointers that effectCells() and cellsOf()
    // hand out into it stay valid between cycles.
    static const auto all = [] {
        std::array<ClassPictures, kKinds> table;
        for (int k = 1; k <= kKinds; ++k) {
            const ClassAttack& look = classAttack(k);
            ClassPictures& p = table[static_cast<std::size_t>(k - 1)];
            // A std::string can't be assigned from null, so a missing file leaves the name empty.
            if (look.buki != nullptr) p.buki = look.buki;
            if (look.effect.file != nullptr) p.effect = look.effect.file;
            p.bukiPicture = engine::PictureName(p.buki);
            p.effectPicture = engine::PictureName(p.effect);
            p.strip = stripRects(look.effect);
        }
        return table;
    }();
    if (kind < 1 || kind > kKinds) return all[0];
    return all[static_cast<std::size_t>(kind - 1)];
}

}  // namespace unit_attack
