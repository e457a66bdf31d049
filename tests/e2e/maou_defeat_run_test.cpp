// A demon lord's defeat played through from a store: the last blow, the five dialogue pages (four
// of words and the last that moves on), the
// next demon lord in memory and in the store, the end buttons, and the way on to the next battle.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace maou_defeat_run_test {

constexpr std::int64_t kClock = 1'700'000'000;

TEST(MaouDefeatRun, TheFirstDemonLordFallsAndTheSecondIsFoughtNext) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 12, kClock);
        store.setDouble("key_maou_hp", 1);
        ASSERT_TRUE(store.flush());
    }
    std::string script = "until-scene BattleScene\nrun 5\ndump\nrun 40\ndump\n";
    for (int page = 0; page < 4; ++page) script += "tap 320 290\nframes 1\ndump\n";
    script += "tap 320 280\nuntil-scene TimeAttack\ndump\nuntil-scene BattleScene\nframes 1\ndump\nquit\n";
    const auto run = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kClock)}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 8u) << run.out;

    // A few seconds of twelve classes empty the last point of health; the defeat holds the field.
    EXPECT_EQ(dumps[0]["state"]["maou_hp"], 0);
    EXPECT_EQ(dumps[0]["battle"]["taosuFlag"], 1);
    EXPECT_EQ(dumps[1]["battle"]["taosuMessKbn"], 2);  // the first page is up
    // Pages 2 to 4 follow one tap each; the tap on the fourth turns to the last page, which moves on.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(dumps[2 + page]["battle"]["taosuMessKbn"], 3 + page) << page;
        EXPECT_EQ(dumps[2 + page]["state"]["maou_kbn"], 0) << page;
        EXPECT_FALSE(dumps[2 + page]["battle"]["taosuButtonsShown"].get<bool>()) << page;
    }
    const auto& moved = dumps[5];
    EXPECT_EQ(moved["state"]["maou_kbn"], 1);
    EXPECT_EQ(moved["state"]["maou_hp"], 9'999'999);
    EXPECT_TRUE(moved["battle"]["taosuButtonsShown"].get<bool>());

    EXPECT_EQ(dumps[6]["scene"], "TimeAttack");
    const auto& next = dumps[7];
    EXPECT_EQ(next["scene"], "BattleScene");
    EXPECT_EQ(next["battle"]["taosuFlag"], 0);
    EXPECT_EQ(next["state"]["maou_kbn"], 1);
    EXPECT_EQ(next["state"]["maou_hp"], 9'999'999);

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_maou_kbn"), 1);
    EXPECT_EQ(store.getDouble("key_maou_hp"), 9'999'999);
}

}  // namespace maou_defeat_run_test
}  // namespace
