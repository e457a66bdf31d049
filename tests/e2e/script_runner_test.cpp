// The scripted headless mode: every command, the dump, and exit statuses, both through the real
// executable (as a test or a balance run drives it) and in process, where a test scene shows
// what reaches the game.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "frontend/dump.hpp"
#include "frontend/headless_runner.hpp"
#include "support/dump_lines.hpp"
#include "support/placeholder_scene.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace script_runner_test {

// Checks script commands at two levels. The first half starts the program with a fixed seed and
// clock, feeds it a script and reads exit status, messages and JSON dumps. The second half holds
// an engine and a runner in the test itself and passes lines one at a time, so that probes placed
// in the scene can show when touches, lifecycle events and frames arrive. In both halves the dump
// is the main window on the game's state, and in process each dump also uses up the sounds and
// calls gathered so far.
constexpr std::int64_t kStart = 1700000000;

// Seed and clock are fixed so that runs repeat exactly. Extra options go after the standard ones.
support::RunResult runHeadless(const support::ScratchDir& data, const std::string& script,
                               std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data",  data.path(),           "--seed",
                                     "1",          "--clock", std::to_string(kStart)};
    args.insert(args.end(), extra.begin(), extra.end());
    return support::runQuorvane(args, script);
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
    // The 8 signature bytes are followed by a 4-byte length and a 4-byte chunk type, so the width
    // starts at byte 16 and the height at byte 20. 24 bytes are therefore enough.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes sets the stream's fail state and is treated like one with a
    // wrong signature.
    if (!in || !std::equal(signature, signature + 8, h)) return {0, 0};
    // Big-endian: the bytes 00 00 02 80 give 2 × 256 + 128 = 640. Each byte is widened to unsigned
    // before the shift, since a high byte shifted by 24 would not fit a signed int.
    auto be32 = [&](int at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 |
               h[at + 3];
    };
    return {be32(16), be32(20)};
}

// ---------------------------------------------------------------- through the executable

TEST(ScriptRunner, FramesRunAndClockCountExactly) {
    support::ScratchDir data;
    // At 60 frames a second, 1.5 s adds 90 frames to the first 10. An advance of 30 keeps the part
    // second already run, while an absolute clock starts on a whole second. The final 0.01 s is
    // 0.6 of a frame and still runs one, giving frame 161.
    const auto r = runHeadless(data,
                               "frames 10\ndump\n"
                               "# a comment, then a blank line\n\n"
                               "run 1.5   # trailing comment\ndump\n"
                               "clock +30\ndump\n"
                               "clock 1800000000\nframes 59\ndump\nframes 1\ndump\n"
                               "run 0.01\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dumps = support::dumpLines(r.out);
    // Must hold before the loop, which uses each dump's position as an index into the expected
    // table.
    ASSERT_EQ(dumps.size(), 6u) << r.out;
    struct Expect {
        std::uint64_t frame;
        std::int64_t clock;
    };
    // 100 frames are 1 2/3 s; 59 frames after a whole second are still inside it, the 60th is not.
    const Expect expect[] = {{10, kStart},      {100, kStart + 1}, {100, kStart + 31},
                             {159, 1800000000}, {160, 1800000001}, {161, 1800000001}};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(dumps[i].is_object());
        EXPECT_EQ(dumps[i]["frame"], expect[i].frame);
        EXPECT_EQ(dumps[i]["clock"], expect[i].clock);
    }
}

TEST(ScriptRunner, DumpIsOneObjectWithTheDumpFields) {
    support::ScratchDir data;
    const auto r = runHeadless(data, "frames 10\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first newline is also the last character, so there is no second line.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "exactly one line: " << r.out;
    const auto d = support::lastDump(r.out);
    ASSERT_TRUE(d.is_object()) << r.out;
    EXPECT_EQ(d["frame"], 10);
    for (const char* key : {"frame", "clock", "scene", "transition", "labels", "sprites", "music", "volumes",
                            "sounds", "calls", "missing_assets"})
        EXPECT_TRUE(d.contains(key)) << key;
    // The other direction of the check above: a field that is not listed fails. The state and
    // battle fields are known but not required, because they appear only when the game supplies
    // them.
    for (const auto& [key, value] : d.items()) {
        static const std::vector<std::string> known = {
            "frame",   "clock", "scene",   "transition", "state", "battle",        "labels",
            "sprites", "music", "volumes", "sounds",     "calls", "missing_assets"};
        EXPECT_NE(std::find(known.begin(), known.end(), key), known.end()) << "unexpected field " << key;
        (void)value;
    }
    for (const char* key : {"file", "playing", "loop", "volume"})
        EXPECT_TRUE(d["music"].contains(key)) << key;
    for (const char* key : {"music", "effects"}) EXPECT_TRUE(d["volumes"].contains(key)) << key;
}

TEST(ScriptRunner, UntilSceneReturnsOnArrivalAndExitsThreeOtherwise) {
    support::ScratchDir data;
    const auto first = runHeadless(data, "dump\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The opening scene's name is taken from the program, so the test does not depend on which
    // scene that is.
    const std::string scene = support::lastDump(first.out)["scene"];

    const auto arrived = runHeadless(data, "until-scene " + scene + " 5\ndump\n");
    EXPECT_EQ(arrived.exitCode, 0) << arrived.err;
    const auto d = support::lastDump(arrived.out);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], scene);
    // Arrival means the transition has ended too, not merely that the new scene has been named.
    EXPECT_EQ(d["transition"], false);

    // The wait is put on the second line so that the message has to carry the line's real number.
    // Status 3 sets a wait that ran out apart from a malformed line, which gives 2.
    const auto never = runHeadless(data, "frames 2\nuntil-scene NoSuchScene 0.5\ndump\n");
    EXPECT_EQ(never.exitCode, 3);
    EXPECT_NE(never.err.find("line 2"), std::string::npos) << never.err;
    EXPECT_NE(never.err.find("NoSuchScene"), std::string::npos) << never.err;
    EXPECT_TRUE(support::dumpLines(never.out).empty()) << "the script stops at the failed wait";
}

TEST(ScriptRunner, QuitAndEndOfInputStopAtOnceWithoutSaving) {
    struct Case {
        const char* script;
        std::size_t dumps;
    };
    // In the first row a bad line follows quit. Had it been read, the status would be 2 instead of
    // 0.
    const Case cases[] = {
        {"frames 5\ndump\nquit\ndump\nbogus\n", 1},  // nothing after quit runs, not even a bad line
        {"frames 5\ndump", 1},                       // last line without a newline, then end of input
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        support::ScratchDir data;
        const auto r = runHeadless(data, c.script);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(support::dumpLines(r.out).size(), c.dumps);
        // Opened only after the program has ended, so it shows what the run left on disk.
        engine::Store store;
        store.open(data.path());
        EXPECT_TRUE(store.values().empty()) << "a run that only quits saves nothing";
    }
}

TEST(ScriptRunner, BadLineExitsTwoNamingTheLine) {
    support::ScratchDir data;
    const auto bogus = runHeadless(data, "bogus\n");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.err.find("line 1"), std::string::npos) << bogus.err;
    EXPECT_NE(bogus.err.find("bogus"), std::string::npos) << bogus.err;

    // Commands before the bad line have run; none after it.
    const auto later = runHeadless(data, "frames 3\ndump\n\n# note\nframes 3 4\ndump\n");
    EXPECT_EQ(later.exitCode, 2);
    EXPECT_NE(later.err.find("line 5"), std::string::npos) << later.err;
    EXPECT_NE(later.err.find("frames 3 4"), std::string::npos) << later.err;
    EXPECT_EQ(support::dumpLines(later.out).size(), 1u);
}

TEST(ScriptRunner, ScriptFileIsReadLikeStandardInput) {
    support::ScratchDir data;
    const std::string file = data.file("play.txt");
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(file) << "frames 7\ndump\n";
    // Standard input is empty here, so the dump at frame 7 can only come from the file.
    const auto r = runHeadless(data, "", {"--script", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(support::lastDump(r.out)["frame"], 7);

    const auto missing = runHeadless(data, "", {"--script", data.file("none.txt")});
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(ScriptRunner, ScreenshotWritesThePictureAtTheFrameSize) {
    struct Case {
        std::vector<std::string> extra;
        std::uint32_t width, height;
    };
    // The first row has no option and shows the default size; the second shows that the option
    // replaces it.
    const Case cases[] = {{{}, 640, 1136}, {{"--frame", "640x960"}, 640, 960}};
    for (const auto& c : cases) {
        support::ScratchDir data;
        const std::string shot = data.file("shot.png");
        // The path goes into the script unquoted, and a second word after the command is an error,
        // so the scratch path must not contain spaces.
        const auto r = runHeadless(data, "frames 2\nscreenshot " + shot + "\n", c.extra);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto [w, h] = pngSize(shot);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST(ProgramOptions, HelpListsEveryOption) {
    // Help that was asked for goes to standard output with status 0. The usage text after a wrong
    // option goes to standard error with status 2.
    const auto r = support::runQuorvane({"--help"}, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--data", "--seed", "--settings", "--assets", "--clock",
                               "--frame", "--script", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(ProgramOptions, BadOptionsPrintUsageAndExitTwo) {
    // Each row is a whole command line. They cover an unknown option, a missing or empty value,
    // numbers that are not whole or not in range, a frame size lacking a side or with a side that
    // is zero or negative, options that need headless mode, and a stray word.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--seed"},
        {"--headless", "--seed", "x1"},
        {"--headless", "--seed", "1.5"},
        {"--headless", "--frame", "640"},
        {"--headless", "--frame", "0x960"},
        {"--headless", "--frame", "640x-1"},
        {"--headless", "--clock", "-1"},
        {"--headless", "--data", ""},
        {"--clock", "5"},  // headless only
        {"--script", "a.txt"},
        {"stray"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const auto r = support::runQuorvane(args, "");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    }
}

TEST(ProgramOptions, DataFolderDefaultsToTheUserDataHome) {
    support::ScratchDir home;
    struct Case {
        std::vector<std::string> env;
        std::vector<std::string> unset;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins, and without one the folder is found under HOME. The last row
    // gives a relative path, which is ignored as if it were not set.
    const Case cases[] = {
        {{"XDG_DATA_HOME=" + home.path() + "/xdg", "HOME=" + home.path()}, {}, home.path() + "/xdg/quorvane"},
        {{"HOME=" + home.path()}, {"XDG_DATA_HOME"}, home.path() + "/.local/share/quorvane"},
        {{"XDG_DATA_HOME=relative", "HOME=" + home.path()}, {}, home.path() + "/.local/share/quorvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Built by hand because the helper above always passes a data folder, and this test needs
        // that option left out.
        support::RunRequest req;
        req.args = {"--headless", "--seed", "1"};
        req.script = "frames 1\n";
        req.env = c.env;
        // Removed explicitly, so that a value set where the tests run cannot decide the result.
        req.unsetEnv = c.unset;
        const auto r = support::runQuorvane(req);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(std::ifstream(c.expected + "/save.db").good()) << "the store opens in the default folder";
    }
}

// ---------------------------------------------------------------- in process

// Runs script lines against an engine in this process; the dumps are parsed back.
class InProcess : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the engine and both streams exist
    // before the runner that is given them. Keep the runner declared after them.
    InProcess() : engine_(kStart), runner_(engine_, out_, err_) {}

    // The number is raised before the call, so the first line is 1. An empty result means the
    // script goes on; a value is the exit status it would stop with.
    std::optional<int> line(const std::string& text) { return runner_.runLine(text, ++lineNo_); }
    // Clears earlier output first, so that exactly one JSON object is left to parse. It goes
    // through the same path as any other line, so it also takes a line number and empties the list
    // of sounds and calls.
    nlohmann::json dump() {
        out_.str("");
        EXPECT_EQ(line("dump"), std::nullopt);
        return nlohmann::json::parse(out_.str());
    }

    engine::Engine engine_;
    std::ostringstream out_, err_;
    HeadlessRunner runner_;
    int lineNo_ = 0;
};

TEST_F(InProcess, MalformedLinesExitTwoAndNameTheirLine) {
    // Besides missing and extra words, the rows fix finer rules: commands are case-sensitive,
    // counts are plain decimal whole numbers, and times must be finite and not negative. 1e300 is
    // a finite number but far too long a run. A clock takes one sign at most, and that sign must
    // be a plus.
    const char* bad[] = {
        "bogus",
        "FRAMES 1",
        "frames",
        "frames -1",
        "frames 1.5",
        "frames ten",
        "frames 10 x",
        "frames 0x10",
        "run",
        "run -1",
        "run abc",
        "run nan",
        "run inf",
        "run 1e300",
        "tap 1",
        "tap 1 2 3",
        "tap x 2",
        "down 1",
        "move a b",
        "up 1 inf",
        "clock",
        "clock +",
        "clock +-5",
        "clock -5",
        "clock 12.5",
        "clock +5 6",
        "clock now",
        "background now",
        "foreground 1",
        "until-scene",
        "until-scene A -1",
        "until-scene A 1 2",
        "until-scene A x",
        "dump now",
        "screenshot",
        "screenshot a b",
        "quit now",
    };
    // With a scene in place, a command accepted by mistake would have something to run, and the
    // frame count at the end would show it.
    engine_.director().runWithScene(test_support::createPlaceholderScene());
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        err_.str("");
        // Worked out before the call, which raises the counter itself.
        const int lineNumber = lineNo_ + 1;
        EXPECT_EQ(line(text), 2);
        EXPECT_NE(err_.str().find("line " + std::to_string(lineNumber) + ": \"" + text + "\""),
                  std::string::npos)
            << err_.str();
    }
    EXPECT_EQ(runner_.framesRun(), 0u) << "a bad line runs nothing";
}

TEST_F(InProcess, TouchesReachTheSceneListener) {
    engine_.director().runWithScene(test_support::createPlaceholderScene());
    // The placeholder scene's first label shows its touch counts, so they are read through a dump.
    // Dumping runs no frame and so delivers no touches by itself.
    auto counts = [&] { return dump()["labels"][0]["text"].get<std::string>(); };

    // Both halves of a tap arrive in the same, next frame.
    line("tap 100 200");
    // Still zero: a touch command only queues its events, and the next frame delivers them.
    EXPECT_EQ(counts(), "began 0 moved 0 ended 0");
    line("frames 1");
    EXPECT_EQ(counts(), "began 1 moved 0 ended 1");

    // Both moves are queued before one frame and both are counted, so they are not merged into the
    // latest position. Ended stays at 1 until the finger is lifted.
    for (const char* step : {"down 10 10", "move 20 20", "move 30 30", "frames 1"}) line(step);
    EXPECT_EQ(counts(), "began 2 moved 2 ended 1");
    for (const char* step : {"up 30 30", "frames 1"}) line(step);
    EXPECT_EQ(counts(), "began 2 moved 2 ended 2");
}

// Records the lifecycle as the game would see it.
class LifecycleProbe : public engine::ApplicationDelegate {
  public:
    // Keeps a reference, so the runner must outlive the probe.
    explicit LifecycleProbe(HeadlessRunner& runner) : runner_(runner) {}
    void applicationDidFinishLaunching() override {}
    void applicationDidEnterBackground() override {
        // Adds the frame count at the moment of the call, so the test can tell at once from one
        // frame later.
        seen.push_back("background@" + std::to_string(runner_.framesRun()));
    }
    void applicationWillEnterForeground() override {
        seen.push_back("foreground@" + std::to_string(runner_.framesRun()));
    }
    std::vector<std::string> seen;

  private:
    HeadlessRunner& runner_;
};

// Counts the frames whose work reached the scene.
class UpdateCounter : public engine::Node {
  public:
    // Called only after the node has asked for updates and while its scene is running.
    void update(float) override { ++updates; }
    int updates = 0;
};

TEST_F(InProcess, LifecycleEventsArriveAtOnceWithoutAFrame) {
    LifecycleProbe probe(runner_);
    // The engine is given a plain pointer to a local object, and as a fixture member it outlives
    // this test body. The pointer is therefore cleared at the end.
    engine_.director().setApplicationDelegate(&probe);
    auto scene = test_support::createPlaceholderScene();
    auto counter = std::make_shared<UpdateCounter>();
    counter->scheduleUpdate();
    scene->addChild(counter);
    engine_.director().runWithScene(scene);

    line("frames 3");
    line("background");
    EXPECT_EQ(probe.seen, std::vector<std::string>{"background@3"});
    EXPECT_EQ(counter->updates, 3) << "delivering background ran no game frame";
    // The runner's count goes from 3 to 5 while the scene stays at 3 updates, which is why the
    // next event reads foreground@5. One more frame gives 4 updates at frame 6.
    line("frames 2");  // the wall clock goes on, the game does not
    EXPECT_EQ(counter->updates, 3);
    line("foreground");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"background@3", "foreground@5"}));
    EXPECT_EQ(counter->updates, 3) << "delivering foreground ran no game frame";
    line("frames 1");
    EXPECT_EQ(counter->updates, 4);
    EXPECT_EQ(dump()["frame"], 6);
    engine_.director().setApplicationDelegate(nullptr);
}

TEST_F(InProcess, DumpPlacesNodesInSceneCoordinatesInDrawingOrder) {
    auto scene = engine::Scene::create("Probe");
    auto holder = engine::Node::create();
    holder->setContentSize({200, 100});  // anchor stays in the middle: (100, 50)
    holder->setPosition(300, 400);
    holder->setScale(2);
    scene->addChild(holder, 5);
    auto inner = engine::Label::create("inner", "PixelMplus10-Regular", 20);
    inner->setPosition(10, 20);
    // The dump gives a node's order within its own parent, so this label shows 1 although its
    // holder sits at 5 in the scene.
    holder->addChild(inner, 1);
    auto below = engine::Sprite::create("no_such_picture.png");
    below->setPosition(0, 0);
    below->setOpacity(128);
    holder->addChild(below, -1);  // drawn before its parent's other children
    auto hidden = engine::Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden, 1);
    // This label is never hidden itself, but it dumps as not visible because its parent is. The
    // parent was given no position or size, so the label stays at (7, 8).
    auto shy = engine::Label::create("shy", "PixelMplus10-Regular", 12);
    shy->setPosition(7, 8);
    hidden->addChild(shy);
    auto top = engine::Label::create("top", "PixelMplus10-Regular", 30);
    top->setPosition(320, 1100);
    scene->addChild(top, 10);
    engine_.director().runWithScene(scene);
    // One frame is run so that the scene has started and been laid out before it is dumped.
    line("frames 1");

    const auto d = dump();
    EXPECT_EQ(d["scene"], "Probe");
    const auto& labels = d["labels"];
    ASSERT_EQ(labels.size(), 3u) << labels;
    // The hidden node's label (z 1) first, then the holder's (z 5), then the top label (z 10).
    EXPECT_EQ(
        labels[0],
        (nlohmann::json{{"text", "shy"}, {"x", 7}, {"y", 8}, {"z", 0}, {"visible", false}, {"size", 12}}));
    // (300, 400) + 2 × ((10, 20) − (100, 50))
    EXPECT_EQ(labels[1],
              (nlohmann::json{
                  {"text", "inner"}, {"x", 120}, {"y", 340}, {"z", 1}, {"visible", true}, {"size", 20}}));
    EXPECT_EQ(labels[2]["text"], "top");
    EXPECT_EQ(labels[2]["x"], 320);
    const auto& sprites = d["sprites"];
    ASSERT_EQ(sprites.size(), 1u);
    // Placed at the holder's corner: 300 + 2 × (0 − 100) = 100 and 400 + 2 × (0 − 50) = 300. The
    // scale applies to the distance from the anchor.
    EXPECT_EQ(sprites[0], (nlohmann::json{{"file", "no_such_picture.png"},
                                          {"x", 100},
                                          {"y", 300},
                                          {"z", -1},
                                          {"visible", true},
                                          {"opacity", 128}}));
    // A picture that cannot be found is still dumped as a sprite under its file name, and is
    // listed here as well.
    EXPECT_NE(std::find(d["missing_assets"].begin(), d["missing_assets"].end(), "no_such_picture.png"),
              d["missing_assets"].end());
}

TEST_F(InProcess, SoundsAndCallsAreThoseSinceThePreviousDump) {
    engine_.director().runWithScene(test_support::createPlaceholderScene());
    engine_.audio().playEffect("se_one.mp3");
    engine_.audio().playEffect("se_two.mp3");
    engine_.calls().record("host", "tweet", {"hello"});
    // Too large for 32 bits, so the argument must be carried as a 64-bit number.
    engine_.calls().record("kit", "setLeaderBoard", {3, 7777777777777LL});
    engine_.audio().setEffectsVolume(0.25f);
    auto first = dump();
    EXPECT_EQ(first["sounds"], (nlohmann::json{"se_one.mp3", "se_two.mp3"}));
    EXPECT_EQ(first["calls"],
              (nlohmann::json{{{"to", "host"}, {"name", "tweet"}, {"args", {"hello"}}},
                              {{"to", "kit"}, {"name", "setLeaderBoard"}, {"args", {3, 7777777777777LL}}}}));
    // A quarter is exact in both float and double, so comparing them for equality holds. A value
    // such as 0.1 would not match.
    EXPECT_EQ(first["volumes"]["effects"], 0.25);
    // No sound or call comes between the two dumps, so anything listed here would be left over
    // from the first.
    auto second = dump();
    EXPECT_TRUE(second["sounds"].empty());
    EXPECT_TRUE(second["calls"].empty());
}

TEST_F(InProcess, GameFieldsJoinTheDumpWithFullSixtyFourBitNumbers) {
    engine_.director().runWithScene(test_support::createPlaceholderScene());
    // Filled in by hand and passed straight to the builder, so the game fields can be tested
    // without a real game scene.
    DumpInput input;
    input.state = {{"goald", INT64_C(7777777777777777777)}};
    const std::string line = dumpLine(buildDump(engine_, input));
    // Searched for as text because the digits matter: the number fits in a signed 64-bit integer
    // but is far above 2^53, where a double would round it.
    EXPECT_NE(line.find("\"goald\":7777777777777777777"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"battle\""), std::string::npos) << "no battle fields outside the battle";

    // A null value leaves the field out altogether instead of writing it as null, and the same
    // holds for the battle field above.
    input.state = nullptr;
    input.battle = nlohmann::json{{"modalKbn", 0}};
    const auto withBattle = nlohmann::json::parse(dumpLine(buildDump(engine_, input)));
    EXPECT_FALSE(withBattle.contains("state"));
    EXPECT_EQ(withBattle["battle"]["modalKbn"], 0);
}

TEST_F(InProcess, TextThatIsNotUtf8StillDumps) {
    auto scene = engine::Scene::create("Probe");
    // The bytes ff and fe never occur in valid UTF-8, and a strict JSON writer would refuse the
    // string.
    scene->addChild(engine::Label::create("bad \xff\xfe text", "PixelMplus10-Regular", 12));
    engine_.director().runWithScene(scene);
    line("frames 1");
    const auto d = dump();
    ASSERT_EQ(d["labels"].size(), 1u);
    // Only the readable part is checked, so how the bad bytes are shown is left open.
    EXPECT_NE(d["labels"][0]["text"].get<std::string>().find("text"), std::string::npos);
}

}  // namespace script_runner_test
}  // namespace
