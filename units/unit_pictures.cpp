// The names of a unit's picture sheets.

#include "units/unit_pictures.hpp"

#include <map>
#include <tuple>

namespace unit_pictures {

// Builds a new string on each call and accepts numbers outside the table too; sheet(2, 1, 3) gives
// "unit_2_1_3.png".
std::string sheet(int kind, int variant, int sheetNo) {
    return "unit_" + std::to_string(kind) + "_" + std::to_string(variant) + "_" + std::to_string(sheetNo) +
           ".png";
}

namespace {

// Kinds and sheets count from 1 but variants from 0, giving 12 × 2 × 4 = 96 table entries.
constexpr int kKinds = 12, kVariants = 2, kSheets = 4;

bool isTableSheet(int kind, int variant, int sheetNo) {
    return kind >= 1 && kind <= kKinds && variant >= 0 && variant < kVariants && sheetNo >= 1 &&
           sheetNo <= kSheets;
}

// Sheets vary fastest, then variants, then kinds: kind 2, variant 1, sheet 3 gives (1 × 2 + 1) × 4
// + 3 − 1 = 14. Call it only after isTableSheet has accepted the numbers, or the index may fall
// outside the array.
std::size_t tableIndex(int kind, int variant, int sheetNo) {
    return static_cast<std::size_t>(((kind - 1) * kVariants + variant) * kSheets + sheetNo - 1);
}

}  // namespace

const std::string& sheetName(int kind, int variant, int sheetNo) {
    static const auto names = [] {
        std::array<std::string, kKinds * kVariants * kSheets> all;
        // These loops count from 0 and write the index out, so the layout must stay the same as in
        // tableIndex, which reads it.
        for (int k = 0; k < kKinds; ++k)
            for (int v = 0; v < kVariants; ++v)
                for (int n = 0; n < kSheets; ++n)
                    all[(static_cast<std::size_t>(k) * kVariants + static_cast<std::size_t>(v)) * kSheets +
                        static_cast<std::size_t>(n)] = sheet(k + 1, v, n + 1);
        return all;
    }();
    if (isTableSheet(kind, variant, sheetNo)) return names[tableIndex(kind, variant, sheetNo)];
    // Any other sheet is made once too, and kept where a reference to it stays good.
    static std::map<std::tuple<int, int, int>, std::string> others;
    // The entry starts empty and is filled only when the key is new. Later insertions into a
    // std::map don't move existing entries, so references already handed out stay valid.
    auto [it, made] = others.try_emplace({kind, variant, sheetNo});
    if (made) it->second = sheet(kind, variant, sheetNo);
    return it->second;
}

const engine::PictureName& sheetPicture(int kind, int variant, int sheetNo) {
    // The first call makes all the table's pictures, and through sheetName the name table as well.
    // The loops use the real kind and sheet numbers, as tableIndex expects.
    static const auto pictures = [] {
        std::array<engine::PictureName, kKinds * kVariants * kSheets> all;
        for (int k = 1; k <= kKinds; ++k)
            for (int v = 0; v < kVariants; ++v)
                for (int n = 1; n <= kSheets; ++n)
                    all[tableIndex(k, v, n)] = engine::PictureName(sheetName(k, v, n));
        return all;
    }();
    if (isTableSheet(kind, variant, sheetNo)) return pictures[tableIndex(kind, variant, sheetNo)];
    static std::map<std::tuple<int, int, int>, engine::PictureName> others;
    auto [it, made] = others.try_emplace({kind, variant, sheetNo});
    // Only a key's first request builds the picture name; repeats return the stored one.
    if (made) it->second = engine::PictureName(sheetName(kind, variant, sheetNo));
    return it->second;
}

}  // namespace unit_pictures
