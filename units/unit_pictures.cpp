// The names of a unit's picture sheets.

#include "units/unit_pictures.hpp"

#include <map>
#include <tuple>

namespace unit_pictures {

std::string sheet(int kind, int variant, int sheetNo) {
    return "unit_" + std::to_string(kind) + "_" + std::to_string(variant) + "_" + std::to_string(sheetNo) +
           ".png";
}

const std::string& sheetName(int kind, int variant, int sheetNo) {
    constexpr int kKinds = 12, kVariants = 2, kSheets = 4;
    static const auto names = [] {
        std::array<std::string, kKinds * kVariants * kSheets> all;
        for (int k = 0; k < kKinds; ++k)
            for (int v = 0; v < kVariants; ++v)
                for (int n = 0; n < kSheets; ++n)
                    all[(static_cast<std::size_t>(k) * kVariants + static_cast<std::size_t>(v)) * kSheets +
                        static_cast<std::size_t>(n)] = sheet(k + 1, v, n + 1);
        return all;
    }();
    if (kind >= 1 && kind <= kKinds && variant >= 0 && variant < kVariants && sheetNo >= 1 &&
        sheetNo <= kSheets)
        return names[static_cast<std::size_t>(((kind - 1) * kVariants + variant) * kSheets + sheetNo - 1)];
    // Any other sheet is made once too, and kept where a reference to it stays good.
    static std::map<std::tuple<int, int, int>, std::string> others;
    auto [it, made] = others.try_emplace({kind, variant, sheetNo});
    if (made) it->second = sheet(kind, variant, sheetNo);
    return it->second;
}

}  // namespace unit_pictures
