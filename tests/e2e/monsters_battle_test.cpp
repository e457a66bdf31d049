// Monsters as the player meets them: taps on a standing monster strike it down by its rank and
// pay tickets, the defeat count and the bestiary entry; the field's monsters survive a restart.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace monsters_battle_test {

constexpr std::int64_t kClock = 1'700'000'000;

// A returning player with one class and, when kind0 >= 0, a monster of that kind in slot 0.
void prepareStore(const support::ScratchDir& data, int kind0) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 1, kClock);
    store.setInteger("key_show_enemy_kbn_0", kind0);
    store.setInteger("key_ticket_cnt", 4);
    store.setInteger("key_enemy_del_cnt", 7);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
}

nlohmann::json enemyInSlot(const nlohmann::json& dump, int slot) {
    for (const auto& e : dump["battle"]["enemies"])
        if (e["slot"] == slot) return e;
    return nullptr;
}

TEST(MonstersBattle, TapsOnAStandingMonsterDefeatItByItsRankAndPay) {
    constexpr int kKind = 20;  // row 2: three taps
    // Where the monster stands depends only on the seed and the store, so a first run finds it.
    support::ScratchDir probe;
    prepareStore(probe, kKind);
    const auto look = play(probe, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const auto monster = enemyInSlot(support::lastDump(look.out), 0);
    ASSERT_TRUE(monster.is_object()) << look.out;
    EXPECT_EQ(monster["kind"], kKind);
    EXPECT_EQ(monster["rank"], 3);
    const std::string at =
        std::to_string(monster["x"].get<float>()) + " " + std::to_string(monster["y"].get<float>());

    support::ScratchDir data;
    prepareStore(data, kKind);
    // Touches reach the game in the next frame.
    const std::string tap = "tap " + at + "\nframes 1\n";
    const auto run = play(data, "until-scene BattleScene\nrun 1.2\n" + tap + tap + "dump\n" + tap + tap +
                                    "dump\nrun 1.1\ndump\nbackground\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;

    const auto twoTaps = enemyInSlot(dumps[0], 0);
    ASSERT_TRUE(twoTaps.is_object());
    EXPECT_EQ(twoTaps["rank"], 1);
    EXPECT_EQ(twoTaps["opacity"], 255);
    int taps = 0;
    for (const auto& s : dumps[0]["sounds"]) taps += s == "se_tap.mp3";
    EXPECT_EQ(taps, 2);

    // The third strike defeats it; the fourth finds a dying monster and strikes nothing.
    const auto dying = enemyInSlot(dumps[1], 0);
    ASSERT_TRUE(dying.is_object());
    EXPECT_EQ(dying["rank"], 0);
    EXPECT_LT(dying["opacity"].get<int>(), 255);
    EXPECT_EQ(dumps[1]["state"]["enemy_del_cnt"], 8);
    EXPECT_EQ(dumps[1]["state"]["ticket_cnt"], 4);  // paid when the fade-out ends

    const auto& state = dumps[2]["state"];
    EXPECT_TRUE(enemyInSlot(dumps[2], 0).is_null());
    EXPECT_EQ(state["ticket_cnt"], 5);
    EXPECT_EQ(state["enemy_del_cnt"], 8);
    EXPECT_EQ(state["zukan_enemy_kbn"][kKind], 1);
    EXPECT_EQ(state["show_enemy_kbn"][0], -1);
    EXPECT_EQ(state["jisseki_kbn"][23], 1);

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_ticket_cnt"), 5);
    EXPECT_EQ(store.getInteger("key_enemy_del_cnt"), 8);
    EXPECT_EQ(store.getInteger("key_zukan_enemy_kbn_" + std::to_string(kKind)), 1);
    EXPECT_EQ(store.getInteger("key_show_enemy_kbn_0"), -1);
}

TEST(MonstersBattle, ASpawnedMonsterIsSavedAndComesBackAtFullRankAfterARestart) {
    support::ScratchDir data;
    prepareStore(data, -1);
    const auto first = play(data, "until-scene BattleScene\ndump\nrun 31\ndump\nbackground\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto dumps = support::dumpLines(first.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumps[0]["battle"]["enemies"].empty());
    ASSERT_EQ(dumps[1]["battle"]["enemies"].size(), 1u);
    const auto spawned = dumps[1]["battle"]["enemies"][0];
    EXPECT_EQ(spawned["slot"], 0);
    const int kind = spawned["kind"];
    EXPECT_LT(kind, 45);  // a fresh bestiary opens rows 0..4

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_show_enemy_kbn_0"), kind);

    const auto again = play(data, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto back = enemyInSlot(support::lastDump(again.out), 0);
    ASSERT_TRUE(back.is_object()) << again.out;
    EXPECT_EQ(back["kind"], kind);
    EXPECT_EQ(back["rank"], kind / 9 + 1);
}

}  // namespace monsters_battle_test
}  // namespace
