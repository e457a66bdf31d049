// Tests of the state record's dump.

#include "app/state_dump.hpp"

#include <gtest/gtest.h>

#include "game_app_fixture.hpp"

namespace {

// Writes marker values into the live record, dumps it once, then checks that dump three ways: its
// set of keys, the length of its arrays and the digits of its numbers as text. A field added to
// the dump must be added to the name list here too.
TEST_F(GameAppTest, DumpHoldsEveryFieldByNameWithFullSixtyFourBitNumbers) {
    // Close to the signed 64-bit limit of about 9.22e18, and far past 2^53, so neither a 32-bit
    // nor a double step on the way would keep it.
    app->goald = 7'777'777'777'777'777'777;
    app->goald_add = 9'007'199'254'740'993;  // 2^53 + 1: a double would round it
    app->maou_hp = 77'777'777'777'777;
    // Above 2^31 - 1, so a signed 32-bit time would turn negative.
    app->twitter_time = 4'102'444'800;
    // Index 11 is the last of twelve and 64 below the last of 65: a dump that stops one short
    // loses them.
    app->goald_cnt[11] = 41'943'040;
    app->skill_kbn[64] = 5;
    const nlohmann::json s = dumpState(*app);

    const char* names[] = {"init_kbn",         "win_width",     "win_height",      "screen_kind",
                           "field_y",          "se_vol",        "bgm_vol",         "goald",
                           "goald_add",        "seisan_lv",     "hp_lv",           "power_lv",
                           "hit_lv",           "ougi_lv",       "goald_cnt",       "unit_higai",
                           "zukan_enemy_kbn",  "skill_kbn",     "item_kbn",        "jisseki_kbn",
                           "maou_kbn",         "maou_hp",       "maou_hp_max",     "show_enemy_kbn",
                           "ougi_cnt",         "ticket_cnt",    "ticket2_cnt",     "all_seisan",
                           "max_battle_cnt",   "enemy_del_cnt", "time_attack_kbn", "ksk_cnt",
                           "first_mess_kbn",   "takara_cnt",    "last_ksk_time",   "end_time",
                           "save_ok",          "twitter_time",  "line_time",       "login_time",
                           "time_attack_best", "resumed",       "tuti_time1",      "tuti_time2",
                           "ending_kbn",       "kidou_cnt",     "review_kbn",      "next_time_attack_kbn"};
    for (const char* n : names) EXPECT_TRUE(s.contains(n)) << n;
    // With each name found above and no name listed twice, equal counts mean that the dump has no
    // further key.
    EXPECT_EQ(s.size(), std::size(names));

    const std::pair<const char*, std::size_t> arrays[] = {
        {"seisan_lv", 12}, {"goald_cnt", 12}, {"unit_higai", 12},   {"zukan_enemy_kbn", 99},
        {"skill_kbn", 65}, {"item_kbn", 108}, {"jisseki_kbn", 100}, {"show_enemy_kbn", 30}};
    for (const auto& [n, size] : arrays) {
        ASSERT_TRUE(s[n].is_array()) << n;
        EXPECT_EQ(s[n].size(), size) << n;
    }
    // The serialized text is searched because reading a number back could hide a rounding. dump()
    // without an indent puts no blank after the colon, and the closing quote keeps "goald" from
    // matching "goald_add".
    const std::string text = s.dump();
    EXPECT_NE(text.find("\"goald\":7777777777777777777"), std::string::npos);
    EXPECT_NE(text.find("\"goald_add\":9007199254740993"), std::string::npos);
    EXPECT_EQ(s["goald_cnt"][11], 41'943'040);
    EXPECT_EQ(s["skill_kbn"][64], 5);
    EXPECT_EQ(s["twitter_time"], 4'102'444'800);
}

}  // namespace
