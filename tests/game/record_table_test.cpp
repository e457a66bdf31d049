// Tests of the record table's save order and what time attack saves.

#include "app/record_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace record_table_test {

// Declared by name, not by a using-directive, whose names another file's helpers would hide.
using record_table::forEachEntry;
using record_table::keyOf;
using record_table::Load;
using record_table::Row;
using record_table::rows;
using record_table::Save;
using record_table::Stored;

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// The order in which a save writes the record, written out by hand: the table must give exactly it.
std::vector<std::string> savedKeysInOrder() {
    std::vector<std::string> keys = {"key_goald", "key_goald_add", "key_maou_kbn", "key_maou_hp"};
    for (int c = 0; c < 12; ++c)
        for (const char* family :
             {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            keys.push_back(family + std::to_string(c));
    for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{{"key_unit_higai_", 12},
                                                                                {"key_item_kbn_", 108},
                                                                                {"key_skill_kbn_", 65},
                                                                                {"key_zukan_enemy_kbn_", 99},
                                                                                {"key_show_enemy_kbn_", 30},
                                                                                {"key_jisseki_kbn_", 100}})
        for (const auto& key : numbered(prefix, count)) keys.push_back(key);
    for (const char* key : {"key_ticket_cnt", "key_ticket2_cnt", "key_all_seisan", "key_max_battle_cnt",
                            "key_enemy_del_cnt", "key_takara_cnt", "key_ougi_cnt", "key_last_ksk_time",
                            "key_ksk_cnt", "key_end_time", "key_twitter_time", "key_line_time",
                            "key_login_time", "key_kidou_cnt", "key_review_kbn", "key_se_vol", "key_bgm_vol"})
        keys.push_back(key);
    return keys;
}

TEST(RecordTable, SavesEveryKeyInTheGamesOrderLevelsClassByClass) {
    std::vector<std::string> keys;
    forEachEntry([](const Row& row) { return row.save != Save::none; },
                 [&](const Row& row, int i) { keys.push_back(keyOf(row, i)); });
    EXPECT_EQ(keys, savedKeysInOrder());
}

// Time attack's fixed army is not the player's: only what both modes share reaches the store.
TEST(RecordTable, OnlyTheVolumesAreSavedAndReadInBothModes) {
    std::vector<std::string> both;
    for (const auto& row : rows())
        if (row.load == Load::always)
            both.push_back(std::string(row.name) + (row.save == Save::none ? "" : "+save"));
    EXPECT_EQ(both, (std::vector<std::string>{"time_attack_best", "se_vol+save", "bgm_vol+save"}));
}

TEST(RecordTable, NamesAndKeysAreUnique) {
    std::set<std::string> names, keys;
    for (const auto& row : rows()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_NE(row.dump, nullptr) << row.name;
        for (int i = 0; i < row.count && row.stored != Stored::notSaved; ++i)
            EXPECT_TRUE(keys.insert(keyOf(row, i)).second) << keyOf(row, i);
    }
}

}  // namespace record_table_test
}  // namespace
