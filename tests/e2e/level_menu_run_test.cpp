// The level-up menu in a scripted headless run: a player with coins opens LV, chooses the adventurer,
// buys a production level, closes both screens and recruits on the field again; checked through the
// dump's battle fields, state, labels, sprites and sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace level_menu_run_test {

// Each test writes a save into a scratch folder, runs the game on it headless with a script of
// taps, and checks the JSON dumps the script asked for. The store must be saved before the run
// starts, and the script's order of dumps fixes which screen each index means. Seed and clock are
// constant, so a run repeats exactly. The small helpers search one dump for labels, sprites and
// sounds, and the tap strings are joined into scripts in the order a player would press.
constexpr std::int64_t kStart = 1'700'000'000;

// A returning player with class 0 unlocked and `coins` coins.
void prepareStore(const support::ScratchDir& data, double coins) {
    // The store is local, so it is gone before the game opens the same folder. ASSERT_TRUE needs a
    // void function and leaves only this helper; the calling test goes on.
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    store.setInteger("key_init_kbn", 1);
    store.setDouble("key_maou_hp", 1'000'000);
    for (const char* family : {"key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
        for (int c = 0; c < 12; ++c) store.setInteger(family + std::to_string(c), 1);
    // Only class 0 gets a production level, which is what makes it the one unlocked class; the
    // loop above gives all twelve their other levels.
    store.setInteger("key_seisan_lv_0", 1);
    // -1 marks a slot without a monster, so none stands on the field to catch the taps meant for
    // recruiting.
    for (int i = 0; i < 30; ++i) store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
    // Both saved times equal the launch clock, so no time has passed since the save and the first
    // dump can expect exactly the coins stored here.
    store.setInteger("key_last_ksk_time", kStart);
    store.setInteger("key_end_time", kStart);
    store.setInteger("key_kidou_cnt", 7);
    store.setDouble("key_goald", coins);
    ASSERT_TRUE(store.flush());
}

std::vector<nlohmann::json> play(const support::ScratchDir& data, const std::string& script) {
    const auto r = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kStart)}, script);
    // EXPECT rather than ASSERT, because this function returns a value; a failed run then also
    // shows in the caller's check of the dump count.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return support::dumpLines(r.out);
}

// The text must match in full, blanks included, and a hidden label counts as absent.
bool labelShown(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"] == true) return true;
    return false;
}

// Counts hidden sprites too, unlike visibleCovers, so a result of 0 means the sprite is gone and
// not merely invisible.
int spritesOf(const nlohmann::json& dump, const std::string& file) {
    int n = 0;
    for (const auto& sprite : dump["sprites"])
        if (sprite["file"] == file) ++n;
    return n;
}

int visibleCovers(const nlohmann::json& dump) {
    int n = 0;
    // File, depth and visibility must all match, so the same white picture drawn at another depth
    // is not taken for a row's cover.
    for (const auto& sprite : dump["sprites"])
        if (sprite["file"] == "dot_white.png" && sprite["z"] == 2110 && sprite["visible"] == true) ++n;
    return n;
}

bool played(const nlohmann::json& dump, const std::string& sound) {
    const auto& sounds = dump["sounds"];
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

std::int64_t goald(const nlohmann::json& dump) {
    return dump["state"]["goald"].get<std::int64_t>();
}

// Every tap is followed by one frame because a touch reaches the game only in the next frame; a
// dump taken sooner would show the old screen.
const std::string kOpenLv = "tap 52 130\nframes 1\n";
const std::string kClose = "tap 320 130\nframes 1\n";
const std::string kFirstListRow = "tap 320 700\nframes 1\n";
// Nearly the same spot as kFirstListRow: what the tap does depends on which screen is open, so the
// order in the script matters.
const std::string kProductionRow = "tap 320 710\nframes 1\n";
const std::string kHealthRow = "tap 320 596\nframes 1\n";

TEST(LevelMenuRun, BuyingTheAdventurersSecondProductionLevelAndBackToTheField) {
    support::ScratchDir data;
    prepareStore(data, 10'000);
    const std::string script = "until-scene BattleScene\nframes 1\ndump\n" + kOpenLv + "dump\n" +
                               kFirstListRow + "dump\n" + kProductionRow + "dump\n" + kClose + "dump\n" +
                               kClose + "dump\n" + "tap 320 700\ntap 320 700\nframes 1\ndump\n";
    const auto dumps = play(data, script);
    // Must stop the test on a mismatch, since the lines below index up to 6.
    ASSERT_EQ(dumps.size(), 7u);
    const auto& field = dumps[0];
    const auto& list = dumps[1];
    const auto& screen = dumps[2];
    const auto& bought = dumps[3];
    const auto& backToList = dumps[4];
    const auto& backToField = dumps[5];
    const auto& recruiting = dumps[6];

    EXPECT_EQ(field["battle"]["modalKbn"], 0);
    EXPECT_EQ(goald(field), 10'000);

    EXPECT_EQ(list["battle"]["modalKbn"], 10);
    EXPECT_EQ(list["battle"]["pageNo"], 0);
    EXPECT_TRUE(labelShown(list, "LV"));
    EXPECT_TRUE(labelShown(list, "1 / 3"));
    // Four rows to a page, so the twelve classes fill the three pages of "1 / 3".
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(spritesOf(list, "lv_bg_" + std::to_string(c) + ".png"), 1) << c;
    EXPECT_TRUE(played(list, "se_select.mp3"));

    EXPECT_EQ(screen["battle"]["modalKbn"], 11);
    EXPECT_EQ(screen["battle"]["subKbn"], 0);
    EXPECT_EQ(spritesOf(screen, "lv_bg_1.png"), 0);
    EXPECT_EQ(spritesOf(screen, "def_bg1.png"), 5);
    EXPECT_TRUE(labelShown(screen, " 冒险者 的出现速度 提升"));
    EXPECT_TRUE(labelShown(screen, " Lv : 1 → Lv : 2 "));
    EXPECT_TRUE(labelShown(screen, " 必要硬币 :  288  "));
    EXPECT_FALSE(labelShown(screen, "1 / 3"));
    EXPECT_EQ(visibleCovers(screen), 0);  // 10,000 coins buy every first level

    EXPECT_EQ(bought["battle"]["modalKbn"], 11);
    EXPECT_EQ(bought["state"]["seisan_lv"][0], 2);
    // Compares neighbouring dumps, so only the purchase counts: 10,000 would become 9,712.
    EXPECT_EQ(goald(screen) - goald(bought), 288);
    // With no earned coins waiting to be added, the difference above is the price alone.
    EXPECT_EQ(bought["state"]["goald_add"], 0);
    EXPECT_TRUE(played(bought, "se_select.mp3"));
    EXPECT_TRUE(labelShown(bought, " Lv : 2 → Lv : 3 "));
    EXPECT_TRUE(labelShown(bought, " 必要硬币 :  345  "));
    EXPECT_GT(bought["battle"]["units"].size(), screen["battle"]["units"].size());  // production restarted

    // One close goes up one level, from 11 to 10; the second goes from 10 to 0.
    EXPECT_EQ(backToList["battle"]["modalKbn"], 10);
    EXPECT_EQ(backToList["battle"]["pageNo"], 0);
    EXPECT_TRUE(labelShown(backToList, "1 / 3"));
    EXPECT_EQ(spritesOf(backToList, "def_bg1.png"), 0);
    EXPECT_EQ(spritesOf(backToList, "lv_bg_1.png"), 1);

    EXPECT_EQ(backToField["battle"]["modalKbn"], 0);
    EXPECT_EQ(spritesOf(backToField, "lv_bg_1.png"), 0);
    EXPECT_FALSE(labelShown(backToField, "LV"));

    // Field taps recruit again: two taps are one recruit's worth of the tap gauge.
    EXPECT_NEAR(
        recruiting["state"]["all_seisan"].get<double>() - backToField["state"]["all_seisan"].get<double>(),
        1.0, 1e-4);
    // Both taps are sent before the single frame, at half a recruit each, so the count rises by
    // one and not two.
    EXPECT_EQ(recruiting["battle"]["battleCnt"].get<int>() - backToField["battle"]["battleCnt"].get<int>(),
              1);
}

TEST(LevelMenuRun, ACoveredRowTakesNoTap) {
    support::ScratchDir data;
    prepareStore(data, 287);
    const std::string script = "until-scene BattleScene\nframes 1\n" + kOpenLv + kFirstListRow + "dump\n" +
                               kProductionRow + kHealthRow + "dump\n";
    const auto dumps = play(data, script);
    ASSERT_EQ(dumps.size(), 2u);
    const auto& screen = dumps[0];
    const auto& after = dumps[1];
    EXPECT_EQ(screen["battle"]["modalKbn"], 11);
    EXPECT_EQ(visibleCovers(screen), 5);  // one coin short of 288 on production and speed
    EXPECT_EQ(goald(after), goald(screen));
    EXPECT_EQ(after["state"]["seisan_lv"][0], 1);
    EXPECT_EQ(after["state"]["hp_lv"][0], 1);
    // Opening the menu sounds before the first dump, so this relies on a dump listing only the
    // sounds since the one before it.
    EXPECT_FALSE(played(after, "se_select.mp3"));
    EXPECT_EQ(after["battle"]["modalKbn"], 11);
}

TEST(LevelMenuRun, ClosingAClassOnTheSecondPageComesBackToTheSecondPage) {
    support::ScratchDir data;
    prepareStore(data, 0);
    // Turns the page before choosing the third row; no dump is taken between, so the class
    // screen's own pageNo has to prove the turn.
    const std::string script = "until-scene BattleScene\nframes 1\n" + kOpenLv + "tap 587 130\nframes 1\n" +
                               "tap 320 420\nframes 1\ndump\n" + kClose + "dump\n";
    const auto dumps = play(data, script);
    ASSERT_EQ(dumps.size(), 2u);
    const auto& screen = dumps[0];
    const auto& list = dumps[1];
    EXPECT_EQ(screen["battle"]["modalKbn"], 11);
    EXPECT_EQ(screen["battle"]["pageNo"], 1);
    // The row within the page: page 1 times 4 rows plus 2 gives class 6.
    EXPECT_EQ(screen["battle"]["subKbn"], 2);
    EXPECT_TRUE(labelShown(screen, " 神　官 "));  // the title: class 6
    // A locked class still opens its screen, with the unlock condition shown and every row
    // covered.
    EXPECT_TRUE(labelShown(screen, "刺客全部Lv10以上解锁"));
    EXPECT_EQ(visibleCovers(screen), 5);
    EXPECT_EQ(list["battle"]["modalKbn"], 10);
    EXPECT_EQ(list["battle"]["pageNo"], 1);
    EXPECT_TRUE(labelShown(list, "2 / 3"));
    // Picture numbers start at 1, so class 6 has lv_bg_7.png.
    EXPECT_EQ(spritesOf(list, "lv_bg_7.png"), 1);
    EXPECT_FALSE(labelShown(list, "刺客全部Lv10以上解锁"));
}

}  // namespace level_menu_run_test
}  // namespace
