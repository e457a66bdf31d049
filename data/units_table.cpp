// The class names, level-menu captions and bestiary lines of the twelve unit classes.

#include "data/units_table.hpp"

#include "data/unit_names.hpp"

// Defines the texts of the unit classes: the plain names, the level-menu captions and the bestiary
// lines. The plain names are copied at start-up from the shared literals, while the other two
// tables are written out in full. All three follow the same class order, so inserting or moving a
// class means changing each of them in step. Another file's start-up initializer should read
// kUnitNames rather than unit_str, since the order in which globals of different files are built
// is not fixed.
const std::array<std::string, tables::kClassCount> unit_str = [] {
    std::array<std::string, tables::kClassCount> a;
    for (int c = 0; c < tables::kClassCount; ++c) a[c] = tables::detail::kUnitNames[c];
    return a;
}();

// Written out rather than derived from kUnitNames because the spacing differs from caption to
// caption: some names have ordinary or full-width blanks between their characters as well as
// around them.
const std::array<std::string, tables::kClassCount> lv_unit_str = {
    " 冒险者 ", " 战 士 ", " 魔法使 ", " 弓箭手",  " 剑　士 ", " 刺客 ",
    " 神　官 ", " 侍 ",    " 咒术士 ", " 魔导士 ", " 勇　者 ", " 公  主 "};

// A flat table with a stride of three, so class 10 owns entries 30, 31 and 32. The empty third
// strings hold that stride: dropping one would shift the lines of every later class by one, and it
// would still compile, because std::array fills missing trailing entries with empty strings.
const std::array<std::string, 3 * tables::kClassCount> zukan_u_setumei = {"在世界中旅行的冒险者。",
                                                                          "喜欢挑战和冒险。",
                                                                          "",
                                                                          "使用剑战斗的角色。",
                                                                          "攻守兼备的职业。",
                                                                          "",
                                                                          "操纵强力的魔法消灭敌人。",
                                                                          "远距离攻击单一敌人。",
                                                                          "",
                                                                          "使用弓箭进行远距离攻击。",
                                                                          "集威力与命中的射击。",
                                                                          "",
                                                                          "使用迅捷华丽的剑术战斗。",
                                                                          "持盾牌与轻甲战斗。",
                                                                          "",
                                                                          "悄无声息的接近敌人",
                                                                          "一击致命的暗杀专家。",
                                                                          "",
                                                                          "神的使者圣职者。",
                                                                          "用神圣的魔法将敌人净化。",
                                                                          "",
                                                                          "遥远东方岛国的剑士。",
                                                                          "用锋利的刀将敌人一刀两断。",
                                                                          "",
                                                                          "操纵黑暗魔法的黑暗魔法使。",
                                                                          "慢慢剥夺敌人的体力。",
                                                                          "",
                                                                          "会使用大部分魔法的最上级魔法使。",
                                                                          "用压倒性的魔力将敌人粉碎。",
                                                                          "",
                                                                          "传说中可以拯救世界的职业。",
                                                                          "勇气和行动力赋予伙伴希望。",
                                                                          "",
                                                                          "战斗在最前线勇敢的公主",
                                                                          "因为是妹子所以经常被伙伴捉弄。",
                                                                          ""};
