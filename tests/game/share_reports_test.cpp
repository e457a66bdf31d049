// The share reports: every text with its separators and tail, and the Twitter report's picture:
// taken on the spot before a defeat (touches wait for it), the defeat's own picture after one.

#include "modes/share_reports.hpp"

#include <gtest/gtest.h>

#include "engine/render/offscreen.hpp"
#include "game/battle_scene_fixture.hpp"

namespace {

// Checks the report texts through a table, then the order of events in a live Twitter report.
// There twitter raises snsBusy and asks for a capture, and fulfilCaptures later runs the given
// writer; only a written picture leads to a tweet, but either outcome lowers the flag. Posts are
// read from the engine's recorded calls, so nothing leaves the process. links supplies fixed store
// addresses for the texts.
Settings links() {
    Settings s;
    s.iosStoreLink = "https://i.example/q";
    s.androidStoreLink = "https://a.example/q";
    return s;
}

// Repeats the addresses from links, so the two must change together. The tail ends without a
// newline.
constexpr const char* kTail = "Quorvane！！\niPhone版 https://i.example/q\nAndroid版 https://a.example/q";

// The defeat flag picks the function under test. The seconds reach only defeatText, as liveText
// takes no time.
struct TextCase {
    const char* name;
    bool defeat;
    bool timeAttack;
    std::int64_t fallen;
    float seconds;
    const char* head;  // the text before the tail
    // GoogleTest finds this by argument lookup and prints the case's name on a failure instead of
    // its raw bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class ShareTextTest : public ::testing::TestWithParam<TextCase> {};

// In a race the text leaves out the fallen, and a live one names no time either. A defeat at
// exactly 30 seconds reads 30.01, while 12.34 stays as it is. The last count is too large for 32
// bits. The names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, ShareTextTest,
    ::testing::Values(
        TextCase{"live", false, false, 1234, 0, "魔王好强・・・ 勇者们 1,234 人 倒下了。\n"},
        TextCase{"live_race_names_no_time", false, true, 1234, 12.3f, "限时讨伐挑战中！！。\n"},
        TextCase{"defeat", true, false, 0, 0, "讨伐魔王！勇者们 0 人 倒下了。\n"},
        TextCase{"defeat_race_exactly_30s", true, true, 99, 30.0f, "限定时间内讨伐！ 30.01秒讨伐！！\n"},
        TextCase{"defeat_race_hundredths", true, true, 99, 12.34f, "限定时间内讨伐！ 12.34秒讨伐！！\n"},
        TextCase{"many_fallen", true, false, 12'345'678'901, 0,
                 "讨伐魔王！勇者们 12,345,678,901 人 倒下了。\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShareTextTest, TextAndTail) {
    const TextCase& c = GetParam();
    std::string want = c.head;
    want += kTail;
    const std::string got = c.defeat ? share_reports::defeatText(c.timeAttack, c.fallen, c.seconds, links())
                                     : share_reports::liveText(c.timeAttack, c.fallen, links());
    EXPECT_EQ(got, want);
}

class TwitterReportTest : public BattleSceneFixture {
  protected:
    // Taking the calls uses them up, so a test keeps the result if it needs to look twice.
    std::vector<std::string> tweets() {
        std::vector<std::string> out;
        for (const auto& call : engine.calls().take())
            if (call.name == "tweet") out.push_back(call.args[0].get<std::string>());
        return out;
    }
    void tap(engine::Vec2 p) {
        engine.director().deliverNow({engine::InputEvent::Kind::touchBegan, {0, p}});
        engine.director().deliverNow({engine::InputEvent::Kind::touchEnded, {0, p}});
    }
};

// A live report waits for its picture: no post and no taps until the capture reports back.
TEST_F(TwitterReportTest, ALiveReportPostsOnlyOnceItsPictureIsWritten) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    app.unit_higai[0] = 1234;
    // Drops what starting the scene recorded, so that the checks below see only the report's
    // calls.
    engine.calls().take();
    share_reports::twitter(scene);
    EXPECT_TRUE(scene.snsBusy);
    EXPECT_TRUE(tweets().empty());
    // Counted before the tap, so that a unit sent out by it would show as a difference.
    const int units = scene.units.battleCnt;
    tap({320, 500});
    EXPECT_EQ(scene.units.battleCnt, units);  // ignored while the capture runs

    std::string path;
    // Stands in for writing the picture: it notes the path and returns true for success, which
    // lets the waiting report go on.
    engine::fulfilCaptures(engine, [&path](const std::string& full) {
        path = full;
        return true;
    });
    EXPECT_NE(path.find("maou_screen.jpg"), std::string::npos);
    EXPECT_FALSE(scene.snsBusy);
    const auto posted = tweets();
    ASSERT_EQ(posted.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the opening;
    // the tail is covered by the text cases.
    EXPECT_EQ(posted[0].rfind("魔王好强・・・ 勇者们 1,234 人 倒下了。\n", 0), 0u);
}

TEST_F(TwitterReportTest, AFailedLivePicturePostsNothingAndFreesTheTouches) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    engine.calls().take();
    share_reports::twitter(scene);
    engine::fulfilCaptures(engine, [](const std::string&) { return false; });
    // The flag must fall after a failure too, or taps would go on being ignored as they are during
    // a capture.
    EXPECT_FALSE(scene.snsBusy);
    EXPECT_TRUE(tweets().empty());
}

}  // namespace
