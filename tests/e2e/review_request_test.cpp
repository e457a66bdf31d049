// The review request a player is asked at every eleventh launch: each of its three buttons closes
// it and keeps its answer, and the field takes taps again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace review_request_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr const char* kFieldTap = "tap 450 450\n";

void prepare(const support::ScratchDir& data, int kidou, int review) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 1, kClock);
    store.setInteger("key_kidou_cnt", kidou);
    store.setInteger("key_review_kbn", review);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "4", "--clock", std::to_string(kClock)}, script);
}

// The box's three buttons, top to bottom, read from the dump: the plates drawn over the veil.
std::vector<std::pair<float, float>> boxButtons(const nlohmann::json& dump) {
    std::vector<std::pair<float, float>> out;
    for (const auto& s : dump["sprites"])
        if (s["file"] == "dot_white.png" && s["z"] == 3001 && s["visible"].get<bool>())
            out.emplace_back(s["x"].get<float>(), s["y"].get<float>());
    return out;
}

struct Answer {
    int button;
    int stored;
    int urlCalls;
    friend void PrintTo(const Answer& a, std::ostream* os) { *os << "button " << a.button; }
};

class ReviewRequest : public ::testing::TestWithParam<Answer> {};

INSTANTIATE_TEST_SUITE_P(Buttons, ReviewRequest,
                         ::testing::Values(Answer{0, 1, 1}, Answer{1, 2, 0}, Answer{2, 0, 0}),
                         [](const auto& info) { return "button_" + std::to_string(info.param.button); });

TEST_P(ReviewRequest, EachButtonClosesTheBoxKeepsItsAnswerAndGivesTheFieldBack) {
    const Answer& a = GetParam();
    support::ScratchDir data;
    prepare(data, 10, 0);
    const auto first = play(data, "until-scene BattleScene\nframes 2\ndump\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto opened = support::dumpLines(first.out);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["battle"]["modalKbn"], 800);
    const auto buttons = boxButtons(opened[0]);
    ASSERT_EQ(buttons.size(), 3u);

    // The same launch again (kidou_cnt 10 is stored back only by a save, which quit did not make).
    std::string script = "until-scene BattleScene\nframes 2\n" + std::string(kFieldTap) + "frames 2\ndump\n";
    script +=
        "tap " + std::to_string(buttons[a.button].first) + " " + std::to_string(buttons[a.button].second);
    script += "\nframes 2\ndump\n";
    script += kFieldTap;
    script += "frames 2\n";
    script += kFieldTap;
    script += "frames 2\ndump\nbackground\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    // While the box is up a field tap recruits nobody.
    EXPECT_EQ(dumps[0]["battle"]["modalKbn"], 800);
    const int before = dumps[0]["battle"]["battleCnt"];
    EXPECT_EQ(dumps[1]["battle"]["modalKbn"], 0);
    EXPECT_EQ(dumps[1]["state"]["review_kbn"], a.stored);
    EXPECT_TRUE(boxButtons(dumps[1]).empty());
    int urls = 0;
    for (const auto& c : dumps[1]["calls"]) urls += c["name"] == "onOpenURL";
    EXPECT_EQ(urls, a.urlCalls);
    EXPECT_GT(dumps[2]["battle"]["battleCnt"].get<int>(), before);  // two taps, one recruit

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_review_kbn"), a.stored);
}

TEST(ReviewRequestAnswer, DoNotAskAgainLoadsWithoutAMessageAndIsNotAskedAgain) {
    support::ScratchDir data;
    prepare(data, 21, 2);
    const auto run = play(data, "until-scene BattleScene\nframes 2\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("review"), std::string::npos) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"]["review_kbn"], 2);
    EXPECT_EQ(dumps[0]["battle"]["modalKbn"], 0);
}

}  // namespace review_request_test
}  // namespace
