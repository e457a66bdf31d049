// A scripted launch: the splash over its walking companions, then the fade into the battle.

#include <gtest/gtest.h>

#include <string>

#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace launch_test {

constexpr const char* kClock = "1700000000";

support::RunResult runGame(const support::ScratchDir& data, const std::string& script) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "5", "--clock", kClock};
    req.script = script;
    return support::runQuorvane(req);
}

int countSprites(const nlohmann::json& dump, const std::string& prefix) {
    int n = 0;
    for (const auto& s : dump["sprites"])
        if (s["file"].get<std::string>().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(Launch, SplashShowsLoadingOverFiveWalkersThenFadesIntoTheBattle) {
    support::ScratchDir data;
    auto run =
        runGame(data, "frames 1\ndump\nrun 2.9\ndump\nrun 0.2\ndump\nuntil-scene BattleScene 5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;

    const auto& splash = dumps[0];
    EXPECT_EQ(splash["scene"], "LoadSplash");
    bool loading = false;
    for (const auto& l : splash["labels"]) loading = loading || l["text"] == "读取中...";
    EXPECT_TRUE(loading);
    EXPECT_EQ(countSprites(splash, "unit_"), 5);

    EXPECT_EQ(dumps[1]["scene"], "LoadSplash");
    EXPECT_FALSE(dumps[1]["transition"].get<bool>());
    // From 3 s on the battle scene runs under the fade.
    EXPECT_EQ(dumps[2]["scene"], "BattleScene");
    EXPECT_TRUE(dumps[2]["transition"].get<bool>());
    EXPECT_FALSE(dumps[3]["transition"].get<bool>());
    EXPECT_LE(dumps[3]["frame"].get<int>(), 4 * 60 + 2);
}

}  // namespace launch_test
}  // namespace
