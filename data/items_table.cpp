// The item names and effect captions.

#include "data/items_table.hpp"

const std::array<std::string, tables::kItemCount> item_str = {
    " 短剑 ",       " 长剑 ",       " 克莱默尔 ",     " 盾 ",         " 青铜盾 ",     " 力之盾 ",
    " 木之指环 ",   " 铁之指环 ",   " 银之指环 ",     " 铁剑 ",       " 钢剑 ",       " 稻妻剑 ",
    " 铁盾 ",       " 青盾 ",       " 战斗盾 ",       " 力之指环 ",   " 魔力之指环 ", " 胜利之指环 ",
    " 魔力杖 ",     " 红木杖 ",     " 流星杖 ",       " 尖角帽子 ",   " 魔法斗篷 ",   " 魔法使的帽子 ",
    " 风之魔导书 ", " 水之魔导书 ", " 炎之魔导书 ",   " 长弓 ",       " 炎之弓 ",     " 菲特弓 ",
    " 猎人靴 ",     " 猎人长袍 ",   " 羽毛帽子 ",     " 活力草药 ",   " 牙吊坠 ",     " 风见之羽 ",
    " 剑 ",         " 风之剑 ",     " 暗之剑 ",       " 风之靴 ",     " 技之护腕 ",   " 流星铠 ",
    " 风之戒指 ",   " 疾风之首饰 ", " 神速之指环 ",   " 短剑 ",       " 斩喉 ",       " 血色匕首 ",
    " 皮手套 ",     " 铁之护腕 ",   " 暗杀者之护腕 ", " 毒薬 ",       " 不法的钥匙 ", " 暗之通行证 ",
    " 晨星 ",       " 信仰之杖 ",   " 圣杖 ",         " 纯洁斗篷 ",   " 司祭长袍 ",   " 神长袍 ",
    " 聖水 ",       " 十字架 ",     " 聖杯 ",         " 刀 ",         " 小乌丸 ",     " 村正 ",
    " 斑 ",         " 战乱铠 ",     " 历战铠 ",       " 扇子 ",       " 樱色的扇子 ", " 黄金扇子 ",
    " 暗之杖 ",     " 背叛之杖 ",   " 绝望之杖 ",     " 黑帽子 ",     " 暗斗篷 ",     " 冥界长袍 ",
    " 使魔羽 ",     " 暗之水晶 ",   " 深渊之书 ",     " 魔导杖 ",     " 破魔杖 ",     " 胜利杖 ",
    " 魔术斗篷 ",   " 魔导长袍 ",   " 霸魔长袍 ",     " 魔力之戒指 ", " 魔力水晶 ",   " 魔力吊坠 ",
    " 魔法剑 ",     " 荣光剑 ",     " 希望剑 ",       " 钢铁之躯 ",   " 正义盾 ",     " 勇气铠 ",
    " 胜利之戒指 ", " 正义之指环 ", " 勇者的纹章 ",   " 皮鞭 ",       " 高价鞭 ",     " 王家鞭 ",
    " 魅力的头饰 ", " 高价的头饰 ", " 皇家头饰 ",     " 美丽的首饰 ", " 高价的首饰 ", " 王家之首饰 "};

const std::array<std::string, 4> item_kouka_str = {"", "攻击少许UP", "体力少许UP", "获得硬币少许UP"};

namespace {
// Item pictures are cells of the 16-column second icon sheet (numbers 2000 + cell). Our sheet
// gives each class one row, from row 3 down, with the item's place in the class as the column;
// a few items keep the cells they have always had.
constexpr int kSheet = 2000;
constexpr int kColumns = 16;
constexpr int kFirstRow = 3;
struct KeptCell {
    int item;
    int fileNo;
};
constexpr KeptCell kKeptCells[] = {{0, 2032}, {1, 2001}, {2, 2020}, {9, 2006}, {107, 2294}};
}  // namespace

const std::array<std::int32_t, tables::kItemCount> item_file_no = [] {
    std::array<std::int32_t, tables::kItemCount> a{};
    for (int i = 0; i < tables::kItemCount; ++i)
        a[i] = kSheet + kColumns * (kFirstRow + i / tables::kItemsPerClass) + i % tables::kItemsPerClass;
    for (const auto& kept : kKeptCells) a[kept.item] = kept.fileNo;
    return a;
}();
