// The bestiary in a scripted headless run: a monster struck down on the field enters the bestiary
// as new, marked on the menu bar and on its cell; opening its card clears both marks, and the
// looked-at flag is what the game saves.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace bestiary_run_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr int kKind = 1;  // row 0: one strike defeats it

void prepareStore(const support::ScratchDir& data) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 1, kClock);
    store.setInteger("key_show_enemy_kbn_0", kKind);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
}

// A visible label with this text standing at (x, y).
bool labelAt(const nlohmann::json& dump, const std::string& text, float x, float y) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"] == true && std::abs(label["x"].get<float>() - x) < 1 &&
            std::abs(label["y"].get<float>() - y) < 1)
            return true;
    return false;
}

bool labelShown(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"] == true) return true;
    return false;
}

int spritesOf(const nlohmann::json& dump, const std::string& file) {
    int n = 0;
    for (const auto& sprite : dump["sprites"])
        if (sprite["file"] == file && sprite["visible"] == true) ++n;
    return n;
}

TEST(BestiaryRun, AMonsterDefeatedOnceShowsAsNewUntilItsCardIsOpened) {
    // Where the monster stands depends only on the seed and the store, so a first run finds it.
    support::ScratchDir probe;
    prepareStore(probe);
    const auto look = play(probe, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const auto probeDump = support::lastDump(look.out);
    const auto& enemies = probeDump["battle"]["enemies"];
    ASSERT_EQ(enemies.size(), 1u) << look.out;
    std::string at = std::to_string(enemies[0]["x"].get<float>());
    at += " ";
    at += std::to_string(enemies[0]["y"].get<float>());

    support::ScratchDir data;
    prepareStore(data);
    // The bestiary's menu-bar button, its monster row, the cell of kind 1 (page 0, middle column),
    // the shared close button.
    const std::string openBestiary = "tap 480 130\nframes 1\ntap 320 482\nframes 1\n";
    const std::string cell = "tap 323 676\nframes 1\n";
    const std::string close = "tap 320 130\nframes 1\n";
    std::string script = "until-scene BattleScene\nrun 1.2\ntap ";
    script += at;
    script += "\nrun 1.2\ndump\n";
    for (const std::string* step : {&openBestiary, &cell}) {
        script += *step;
        script += "dump\n";
    }
    script += close;
    script += close;
    script += "dump\nbackground\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    const auto& defeated = dumps[0];
    const auto& grid = dumps[1];
    const auto& card = dumps[2];
    const auto& field = dumps[3];

    // The menu bar's mark stands over the bestiary button.
    constexpr float kBarMarkX = 480;
    EXPECT_EQ(defeated["state"]["zukan_enemy_kbn"][kKind], 1);
    EXPECT_EQ(defeated["state"]["enemy_del_cnt"], 1);
    bool barMark = false;
    for (const auto& label : defeated["labels"])
        barMark = barMark || (label["text"] == "NEW" && label["visible"] == true && label["x"] == kBarMarkX);
    EXPECT_TRUE(barMark);

    EXPECT_EQ(grid["battle"]["modalKbn"], 40);
    EXPECT_EQ(grid["battle"]["subKbn"], 3);
    EXPECT_TRUE(labelShown(grid, "怪物"));
    EXPECT_TRUE(labelShown(grid, "1 / 11"));
    EXPECT_TRUE(labelShown(grid, "1% "));  // 1 of 99
    EXPECT_EQ(spritesOf(grid, "zukan_enemy_bg.png"), 9);
    EXPECT_EQ(spritesOf(grid, "enemy_002.png"), 1);
    // The cell's "NEW" at (-58, +70) from the cell's middle; no other cell has one.
    EXPECT_TRUE(labelAt(grid, "NEW", 640 / 3.0f + 110 - 58, 676 + 70));
    int cellMarks = 0;
    for (const auto& label : grid["labels"]) cellMarks += label["text"] == "NEW" && label["z"] == 2112;
    EXPECT_EQ(cellMarks, 1);

    EXPECT_EQ(card["state"]["zukan_enemy_kbn"][kKind], 2);
    EXPECT_EQ(spritesOf(card, "enemy_info_bg.png"), 1);
    EXPECT_TRUE(labelShown(card, "斧妖精"));
    EXPECT_TRUE(labelShown(card, "取得硬币倍率 : 5倍"));
    EXPECT_FALSE(labelAt(card, "NEW", 640 / 3.0f + 110 - 58, 676 + 70));
    for (const auto& label : card["labels"])
        EXPECT_FALSE(label["text"] == "NEW" && label["visible"] == true) << label.dump();
    bool sound = false;
    for (const auto& s : card["sounds"]) sound = sound || s == "se_select.mp3";
    EXPECT_TRUE(sound);

    EXPECT_EQ(field["battle"]["modalKbn"], 0);
    EXPECT_EQ(spritesOf(field, "zukan_enemy_bg.png"), 0);
    EXPECT_EQ(spritesOf(field, "enemy_info_bg.png"), 0);

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_zukan_enemy_kbn_" + std::to_string(kKind)), 2);
}

}  // namespace bestiary_run_test
}  // namespace
