// Tests of the static game tables: their texts as written and the rules of their numbers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/tables.hpp"

namespace {

// One sampled table entry. Both texts are held as std::string, so they compare by content and
// print in full on failure; the table field is only the failure's label, sometimes with the oddity
// being guarded.
struct TextRow {
    const char* table;
    std::string actual;
    std::string expected;
};

// Samples entries at the ends of tables and at places where the spelling breaks the pattern, such
// as a missing trailing blank or an ideographic space. Evening out such an entry makes this test
// fail, even if the new text looks tidier.
TEST(TablesTest, TellingTextRowsStandAsWritten) {
    const TextRow rows[] = {
        {"unit_str[0]", unit_str[0], "冒险者"},
        {"unit_str[8]", unit_str[8], "咒术士"},
        {"unit_str[11]", unit_str[11], "公主"},
        {"lv_unit_str[3] has no trailing blank", lv_unit_str[3], " 弓箭手"},
        {"lv_unit_str[4] keeps U+3000", lv_unit_str[4], " 剑\u3000士 "},
        {"lv_unit_str[11] has two blanks inside", lv_unit_str[11], " 公  主 "},
        {"zukan_u_setumei[0]", zukan_u_setumei[0], "在世界中旅行的冒险者。"},
        {"zukan_u_setumei[34]", zukan_u_setumei[34], "因为是妹子所以经常被伙伴捉弄。"},
        {"skill_str[0]", skill_str[0], "领袖"},
        {"skill_str[4]", skill_str[4], "补给"},
        {"skill_str[5]", skill_str[5], "冒险者的心得"},
        {"skill_str[9]", skill_str[9], "冒险者的金策"},
        {"skill_str[54]", skill_str[54], "魔导士的金策"},
        {"skill_str[59] uses the Japanese particle", skill_str[59], "勇者の金策"},
        {"skill_str[64]", skill_str[64], "公主的金策"},
        {"skill_kouka_str[3]", skill_kouka_str[3], "关闭游戏时硬币増加率+5%"},
        {"item_str[0]", item_str[0], " 短剑 "},
        {"item_str[45]", item_str[45], " 短剑 "},
        {"item_str[107]", item_str[107], " 王家之首饰 "},
        {"item_kouka_str[0]", item_kouka_str[0], ""},
        {"item_kouka_str[3]", item_kouka_str[3], "获得硬币少许UP"},
        {"enemy_name[0]", enemy_name[0], "妖精"},
        {"enemy_name[98]", enemy_name[98], "暗之魔导士"},
        {"enemy_info[0]", enemy_info[0], " 妖精族的战士 \n 地位不高 "},
        {"enemy_info[9]", enemy_info[9], " 普通的史莱姆 \n 会使用强力的酸液 "},
        {"enemy_info[17]", enemy_info[17], " 板蓝根精灵 \n 建国以后本来不允许成精的 "},
        {"enemy_info[44]", enemy_info[44], " 只有龙头的魔物 \n 别在意其他细节 "},
        {"enemy_info[61]", enemy_info[61], " 很喜欢金子的猫 \n 最喜欢金子了 "},
        {"enemy_info[93]", enemy_info[93], " 可以将风具现化 \r\n 可以自由地操纵风"},
        {"enemy_info[98]", enemy_info[98], " 吸收食用暗之魔法的 \n 黑暗魔法使 "},
        {"jisseki_str1[0]", jisseki_str1[0], "给予魔王伤害"},
        {"jisseki_str1[1]", jisseki_str1[1], "冒险者参加战斗"},
        {"jisseki_str1[12]", jisseki_str1[12], "公主参加战斗"},
        {"jisseki_str1[13]", jisseki_str1[13], "获得的同伴100人"},
        {"jisseki_str1[22]", jisseki_str1[22], "被打倒的人数3,000,000人"},
        {"jisseki_str1[23]", jisseki_str1[23], "击倒怪物"},
        {"jisseki_str1[27]", jisseki_str1[27], "击倒怪物3,000体"},
        {"jisseki_str1[28]", jisseki_str1[28], "全部冒险者LV10以上"},
        {"jisseki_str1[32]", jisseki_str1[32], "全部冒险者LV100"},
        {"jisseki_str1[68] spells the class 咒术师", jisseki_str1[68], "全部咒术师LV10以上"},
        {"jisseki_str1[72]", jisseki_str1[72], "全部咒术师LV100"},
        {"jisseki_str1[87]", jisseki_str1[87], "全部公主LV100"},
        {"jisseki_str1[88]", jisseki_str1[88], "冒险者的奥义发动"},
        {"jisseki_str1[99]", jisseki_str1[99], "公主的奥义发动"},
        {"menu_str[0]", menu_str[0], " LV "},
        {"menu_str[5]", menu_str[5], " 其他 "},
        {"key_seisan_lv[0]", key_seisan_lv[0], "key_seisan_lv_0"},
        {"key_ougi_lv[11]", key_ougi_lv[11], "key_ougi_lv_11"},
        {"key_hit_lv[10]", key_hit_lv[10], "key_hit_lv_10"},
    };
    // EXPECT and not ASSERT, so one run reports every row that differs.
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected) << row.table;
}

TEST(TablesTest, EveryTextEntryIsFilledAndLineFormsHold) {
    for (int k = 0; k < tables::kMonsterCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(enemy_name[k].empty());
        // These two entries break their lines with a carriage return as well; the other entries
        // must have none.
        const bool crlf = k == 93 || k == 94;
        const std::string separator = crlf ? "\r\n" : "\n";
        const auto at = enemy_info[k].find(separator);
        // Has to stop here on failure, because the next search starts from this position.
        ASSERT_NE(at, std::string::npos);
        // The search begins behind the whole separator, two characters on for the CRLF entries, so
        // the first break is not counted again.
        EXPECT_EQ(enemy_info[k].find('\n', at + separator.size()), std::string::npos) << "exactly two lines";
        EXPECT_EQ(enemy_info[k].find('\r') != std::string::npos, crlf);
        EXPECT_EQ(enemy_info[k].front(), ' ');
    }
    for (const auto& s : skill_str) EXPECT_FALSE(s.empty());
    // More than two bytes, so that something stands between the leading and the trailing blank.
    for (const auto& s : item_str) EXPECT_TRUE(s.size() > 2 && s.front() == ' ' && s.back() == ' ') << s;
    for (const auto& s : jisseki_str1) EXPECT_FALSE(s.empty());
    // Each class has three texts and the third is empty: entry 2 for class 0, entry 35 for class
    // 11.
    for (int c = 0; c < tables::kClassCount; ++c) EXPECT_EQ(zukan_u_setumei[3 * c + 2], "") << c;
    // Every skill other than 59 of the coin kind uses 的.
    for (int i = 5; i < tables::kSkillCount; ++i)
        if (skill_kouka[i] == 9 && i != 59) {
            // Built from the class name, so a renamed class must be renamed in its skill too.
            // Skill 9 has class 0 and gives 冒险者的金策.
            EXPECT_EQ(skill_str[i], unit_str[skill_kouka_kbn[i]] + "的金策");
        }
}

TEST(TablesTest, NumericTablesFollowTheirRules) {
    // Ten times 4 to the power of the class: 10, 40, 160 and so on, up to 41,943,040 for class 11.
    std::int64_t power = 10;
    for (int c = 0; c < tables::kClassCount; ++c, power *= 4) {
        SCOPED_TRACE(c);
        EXPECT_EQ(unit_damage_kihon[c], power);
        EXPECT_EQ(goald_cnt_kihon[c], power);
        EXPECT_EQ(goald_cnt_kihon2[c], power);
        EXPECT_FLOAT_EQ(unit_seisan_kihon[c], 10.0f);
        EXPECT_FLOAT_EQ(unit_hit_kihon[c], 10.0f);
        if (c > 0) {
            // Each class has about 1.2 times the health of the one before. The cast avoids a
            // whole-number division, and the margin allows for rounded table values. Class 0 has
            // no predecessor and is left out.
            EXPECT_NEAR(static_cast<double>(unit_hp_kihon[c]) / unit_hp_kihon[c - 1], 1.2, 0.01);
        }
    }
    // Repeats the last value as a plain number, so the loop's own arithmetic is checked as well.
    EXPECT_EQ(goald_cnt_kihon[11], 41'943'040);
    EXPECT_FLOAT_EQ(unit_ougi_kihon, 10.0f);

    // In each sampled class the five prices stand as 1, 2, 3, 1, 2 to a base of 200 times 5 to the
    // power of the class. Class 11 has the base 9,765,625,000, beyond 32 bits.
    const std::int64_t prices[][5] = {
        {200, 400, 600, 200, 400},
        {1'000, 2'000, 3'000, 1'000, 2'000},
        {9'765'625'000, 19'531'250'000, 29'296'875'000, 9'765'625'000, 19'531'250'000}};
    // Class of each price row above. The table is flat with five prices per class, so class 11,
    // column 2 is entry 57.
    const int classes[] = {0, 1, 11};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(lv_kingaku[classes[r] * 5 + k], prices[r][k]) << classes[r] << "/" << k;

    EXPECT_EQ(maou_hp_max_kihon.front(), 1'000'000);
    EXPECT_EQ(maou_hp_max_kihon[4], 4'444'444'444);
    EXPECT_EQ(maou_hp_max_kihon.back(), 77'777'777'777'777);
}

TEST(TablesTest, SkillAndItemColumnsFollowTheirRules) {
    // Listed by hand because the five skills for all classes have price rows with a gap: 1002,
    // then 1005 to 1008.
    const int general[] = {1002, 1005, 1006, 1007, 1008};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(skill_kouka[i], i);
        EXPECT_EQ(skill_kouka_kbn[i], kSkillAllClasses);
        EXPECT_EQ(skill_kingaku_kbn[i], general[i]);
    }
    // Skill 5 + 5c + e: class c, effect 5 + e, price row 1000 + c + 1.
    struct SkillRow {
        // One expected row of the three parallel skill tables, which are read with the same index.
        int index, kind, cls, price;
    };
    for (const SkillRow r : {SkillRow{5, 5, 0, 1001}, SkillRow{9, 9, 0, 1001}, SkillRow{32, 7, 5, 1006},
                             SkillRow{59, 9, 10, 1011}, SkillRow{64, 9, 11, 1012}}) {
        // Skill 32 is 5 + 5 * 5 + 2: class 5, effect 7, price row 1006. Samples from the first,
        // middle and last classes catch a shift in any one column.
        EXPECT_EQ(skill_kouka[r.index], r.kind) << r.index;
        EXPECT_EQ(skill_kouka_kbn[r.index], r.cls) << r.index;
        EXPECT_EQ(skill_kingaku_kbn[r.index], r.price) << r.index;
    }

    struct ItemRow {
        // A file of -1 means that the picture number is not checked for this row.
        int index, kind, cls, file;
    };
    for (const ItemRow r :
         {ItemRow{0, 1, 0, 2032}, ItemRow{1, 1, 0, 2001}, ItemRow{2, 1, 0, 2020}, ItemRow{3, 2, 0, -1},
          ItemRow{8, 3, 0, -1}, ItemRow{9, 1, 1, 2006}, ItemRow{50, 2, 5, -1}, ItemRow{107, 3, 11, 2294}}) {
        EXPECT_EQ(item_kouka[r.index], r.kind) << r.index;
        // The sampled items fit nine per class: item 50 belongs to class 5, and item 107, the
        // last, to class 11.
        EXPECT_EQ(item_kouka_kbn[r.index], r.cls) << r.index;
        if (r.file >= 0) {
            EXPECT_EQ(item_file_no[r.index], r.file) << r.index;
        }
    }
    // Every item has its own picture cell on the second icon sheet.
    std::set<int> cells;
    for (int f : item_file_no) {
        EXPECT_TRUE(f >= 2000 && f <= 2999) << f;
        // The set keeps one copy of each number, so two items with the same picture leave it
        // smaller than the table.
        cells.insert(f);
    }
    EXPECT_EQ(cells.size(), item_file_no.size());
}

TEST(TablesTest, TimeAttackArmyIsTheRunsThenZero) {
    // Must hold before the entries up to 78 are read.
    ASSERT_EQ(time_attack_unit_pt_max, 79);
    EXPECT_EQ(time_attack_unit_pt[0], 1);
    // The samples fit runs that count up from 1 and grow by one each time: 1, then 1 2, then 1 2
    // 3. Entry 5 therefore ends the third run with a 3.
    EXPECT_EQ(time_attack_unit_pt[1], 1);
    EXPECT_EQ(time_attack_unit_pt[2], 2);
    EXPECT_EQ(time_attack_unit_pt[5], 3);
    EXPECT_EQ(time_attack_unit_pt[66], 1);  // the run of twelve starts after 66 entries
    EXPECT_EQ(time_attack_unit_pt[77], 12);
    // Runs of one to twelve fill 78 entries, 0 to 77, and the zero follows as the 79th.
    EXPECT_EQ(time_attack_unit_pt[78], 0);
}

}  // namespace
