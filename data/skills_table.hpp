#pragma once
// The 65 skills: names, effect captions, and each skill's effect kind, class and price row.

#include <array>
#include <cstdint>
#include <string>

#include "data/table_sizes.hpp"

// The 65 skills: five general ones (class 12 = all classes), then five per class.

inline constexpr int kSkillAllClasses = 12;

extern const std::array<std::string, tables::kSkillCount> skill_str;
extern const std::array<std::string, tables::kSkillEffectKinds> skill_kouka_str;  // index = effect kind

namespace tables::detail {
constexpr int kGeneralSkills = 5;
constexpr std::array<std::int32_t, kSkillCount> skillEffects() {
    std::array<std::int32_t, kSkillCount> a{};
    for (int i = 0; i < kSkillCount; ++i) a[i] = i < kGeneralSkills ? i : 5 + (i - kGeneralSkills) % 5;
    return a;
}
constexpr std::array<std::int32_t, kSkillCount> skillClasses() {
    std::array<std::int32_t, kSkillCount> a{};
    for (int i = 0; i < kSkillCount; ++i) a[i] = i < kGeneralSkills ? 12 : (i - kGeneralSkills) / 5;
    return a;
}
constexpr std::array<std::int32_t, kSkillCount> skillPriceRows() {
    constexpr std::int32_t general[kGeneralSkills] = {1002, 1005, 1006, 1007, 1008};
    std::array<std::int32_t, kSkillCount> a{};
    for (int i = 0; i < kSkillCount; ++i)
        a[i] = i < kGeneralSkills ? general[i] : 1000 + ((i - kGeneralSkills) / 5 + 1);
    return a;
}
}  // namespace tables::detail

// Effect kind 0..9 of each skill.
inline constexpr std::array<std::int32_t, tables::kSkillCount> skill_kouka = tables::detail::skillEffects();
// Class 0..11 the skill applies to, or 12 for all classes.
inline constexpr std::array<std::int32_t, tables::kSkillCount> skill_kouka_kbn =
    tables::detail::skillClasses();
// Price row 1000 + r: the price comes from row r - 1 of lv_kingaku.
inline constexpr std::array<std::int32_t, tables::kSkillCount> skill_kingaku_kbn =
    tables::detail::skillPriceRows();
