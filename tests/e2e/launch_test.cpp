// A scripted launch: the splash over its walking companions, then the fade into the battle, or for
// a new player into the opening story.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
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

void expectSplashThen(const support::RunResult& run, const std::string& next) {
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
    // From 3 s on the next scene runs under the fade.
    EXPECT_EQ(dumps[2]["scene"], next);
    EXPECT_TRUE(dumps[2]["transition"].get<bool>());
    EXPECT_FALSE(dumps[3]["transition"].get<bool>());
    EXPECT_LE(dumps[3]["frame"].get<int>(), 4 * 60 + 2);
}

TEST(Launch, SplashShowsLoadingOverFiveWalkersThenFadesIntoTheNextScene) {
    struct Case {
        const char* player;
        bool returning;
        const char* next;
    };
    for (const Case c : {Case{"new", false, "OpScene"}, Case{"returning", true, "BattleScene"}}) {
        SCOPED_TRACE(c.player);
        support::ScratchDir data;
        if (c.returning) {
            engine::Store store;
            ASSERT_TRUE(store.open(data.path()));
            support::writeReturningPlayer(store, 1, std::stoll(kClock));
            ASSERT_TRUE(store.flush());
        }
        std::string script = "frames 1\ndump\nrun 2.9\ndump\nrun 0.2\ndump\nuntil-scene ";
        script += c.next;
        script += " 5\ndump\n";
        expectSplashThen(runGame(data, script), c.next);
    }
}

}  // namespace launch_test
}  // namespace
