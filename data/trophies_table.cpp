// The 100 trophy captions, built from the class names by trophy family.

#include "data/trophies_table.hpp"

#include "data/unit_names.hpp"

namespace {
// First index of three trophy families. Together with trophy 0 and the milestones at 13 to 27 they
// fill 0 to 99 without overlap, so a changed family size means moving every start after it.
constexpr int kJoinFirst = 1;
constexpr int kLevelFirst = 28;
constexpr int kOugiFirst = 88;
// The level trophies have always spelled the curse-caster 咒术师.
constexpr int kCurseCaster = 8;
}  // namespace

const std::array<std::string, tables::kTrophyCount> jisseki_str1 = [] {
    using tables::detail::kUnitNames;
    std::array<std::string, tables::kTrophyCount> a;
    a[0] = "给予魔王伤害";
    for (int c = 0; c < tables::kClassCount; ++c) a[kJoinFirst + c] = std::string(kUnitNames[c]) + "参加战斗";
    const char* milestones[] = {"获得的同伴100人",
                                "获得的同伴1,000人",
                                "获得的同伴10,000人",
                                "获得的同伴100,000人",
                                "获得的同伴1,000,000人",
                                "被打倒的人数300人",
                                "被打倒的人数3,000人",
                                "被打倒的人数30,000人",
                                "被打倒的人数300,000人",
                                "被打倒的人数3,000,000人",
                                "击倒怪物",
                                "击倒怪物100体",
                                "击倒怪物500体",
                                "击倒怪物1,000体",
                                "击倒怪物3,000体"};
    // 13 follows the last join trophy, 1 + 11 = 12, and the fifteenth milestone lands on 27, just
    // before kLevelFirst.
    for (int i = 0; i < 15; ++i) a[13 + i] = milestones[i];
    const char* levels[] = {"LV10以上", "LV30以上", "LV50以上", "LV70以上", "LV100"};
    for (int c = 0; c < tables::kClassCount; ++c) {
        // Held as a std::string because the concatenation below starts from a literal, and two
        // character pointers cannot be added.
        const std::string name = c == kCurseCaster ? "咒术师" : kUnitNames[c];
        // Five trophies per class: class 8 at LV100 goes to 28 + 5 x 8 + 4 = 72.
        for (int k = 0; k < 5; ++k) a[kLevelFirst + 5 * c + k] = "全部" + name + levels[k];
    }
    // The last class, 11, fills entry 99, the end of the table.
    for (int c = 0; c < tables::kClassCount; ++c)
        a[kOugiFirst + c] = std::string(kUnitNames[c]) + "的奥义发动";
    return a;
}();
