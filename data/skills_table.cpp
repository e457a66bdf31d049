// The skill names, built from the general names and the class names, and the effect captions.

#include "data/skills_table.hpp"

#include "data/unit_names.hpp"

// Composes the skill names at start-up and lists the effect captions they go with. Indices 0 to 4
// take the general names; after them each class has five names in a row, its class name followed
// by a suffix. The class names come from constexpr literals, so this initializer does not depend
// on another file's strings being built first.
const std::array<std::string, tables::kSkillCount> skill_str = [] {
    std::array<std::string, tables::kSkillCount> a;
    const char* general[] = {"领袖", "人气者", "节约术", "指挥力", "补给"};
    const char* perClass[] = {"的心得", "的忍耐术", "的攻击术", "的加速", "的金策"};
    for (int i = 0; i < tables::detail::kGeneralSkills; ++i) a[i] = general[i];
    // Class 10 with suffix 4 lands on 5 + 5 x 10 + 4 = 59, the entry replaced below, so that
    // assignment has to stay after this loop.
    for (int c = 0; c < tables::kClassCount; ++c)
        for (int e = 0; e < 5; ++e)
            a[tables::detail::kGeneralSkills + 5 * c + e] =
                std::string(tables::detail::kUnitNames[c]) + perClass[e];
    // The hero's coin skill has always been written with the Japanese particle.
    a[59] = "勇者の金策";
    return a;
}();

// Kinds 5 to 9 follow the order of the perClass suffixes, so reordering either list alone would
// pair names with the wrong captions.
const std::array<std::string, tables::kSkillEffectKinds> skill_kouka_str = {"怪物的最大出现数增加4体",
                                                                            "点击时伙伴出现数增加0.3人",
                                                                            "硬币增加1.5倍",
                                                                            "关闭游戏时硬币増加率+5%",
                                                                            "关闭游戏时硬币増加时间+30分",
                                                                            "出现速度提高0.5秒",
                                                                            "体力+2倍",
                                                                            "攻击力+2倍",
                                                                            "攻击速度提升0.5秒",
                                                                            "获得硬币+2倍"};
