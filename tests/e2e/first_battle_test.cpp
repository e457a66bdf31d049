// A new player's road into the first battle: the two introduction pages, the three how-to pages
// (which can only be left from the last one on a first run), then the battle starts for real.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Where the first run's buttons stand: the message panel, the menu bar's last slot (next page)
// and its middle (close).
constexpr const char* kTapMessage = "tap 320 290\n";
constexpr const char* kTapNext = "tap 587 130\n";
constexpr const char* kTapClose = "tap 320 130\n";

bool shown(const nlohmann::json& dump, const std::string& file) {
    for (const auto& s : dump["sprites"])
        if (s["file"] == file && s["visible"].get<bool>()) return true;
    return false;
}

support::RunResult play(const support::ScratchDir& data, const std::string& steps) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "9", "--clock", "1700000000"};
    req.script = "until-scene BattleScene\n" + steps;
    return support::runQuorvane(req);
}

TEST(FirstBattle, IntroductionAndHowToLeadIntoTheBattle) {
    support::ScratchDir data;
    const std::string toHowTo = std::string(kTapMessage) + "frames 1\n" + kTapMessage + "frames 1\ndump\n";
    const std::string toLastPage =
        std::string(kTapClose) + kTapNext + "frames 1\n" + kTapNext + "frames 1\ndump\n";
    const std::string start = std::string(kTapClose) + "frames 1\ndump\nrun 12\ndump\n";
    auto run = play(data, toHowTo + toLastPage + start);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;

    // First how-to page: the close button is held back on a first run, so the tap on it is ignored.
    EXPECT_EQ(dumps[0]["battle"]["modalKbn"], 300);
    EXPECT_EQ(dumps[0]["state"]["first_mess_kbn"], 0);
    EXPECT_TRUE(shown(dumps[0], "howto1.png"));
    EXPECT_TRUE(shown(dumps[1], "howto3.png"));
    EXPECT_FALSE(shown(dumps[1], "howto1.png"));
    EXPECT_EQ(dumps[1]["state"]["init_kbn"], 0);

    // Closing the last page starts the battle: the flag is stored at once and the music plays.
    EXPECT_EQ(dumps[2]["battle"]["modalKbn"], 0);
    EXPECT_EQ(dumps[2]["state"]["init_kbn"], 1);
    EXPECT_FALSE(shown(dumps[2], "howto3.png"));
    EXPECT_EQ(dumps[2]["music"]["file"], "bgm_1.mp3");
    EXPECT_TRUE(dumps[2]["music"]["loop"].get<bool>());
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_init_kbn"), 1);

    // The first class now recruits on its own timer.
    EXPECT_GE(dumps[3]["battle"]["units"].size(), 1u);
}

}  // namespace
