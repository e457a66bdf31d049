// Tests of Engine: which engine is current, its headless defaults and the message box.

#include "engine/engine.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A test's engine must not outlive its place as the current one, nor leave a dangling current
// behind when engines end in another order than they began.
TEST(EngineContext, CurrentFollowsTheNewestLiveEngineWhateverTheOrderTheyEnd) {
    EXPECT_FALSE(engine::Engine::exists());
    auto first = std::make_unique<engine::Engine>(100);
    auto second = std::make_unique<engine::Engine>(200);
    EXPECT_EQ(&engine::Engine::current(), second.get());

    first.reset();  // the older one ends first: the newer stays current
    ASSERT_TRUE(engine::Engine::exists());
    EXPECT_EQ(&engine::Engine::current(), second.get());

    auto third = std::make_unique<engine::Engine>(300);
    third.reset();
    EXPECT_EQ(&engine::Engine::current(), second.get());
    second.reset();
    EXPECT_FALSE(engine::Engine::exists());
}

TEST(EngineContext, HeadlessDefaultsStartTheVirtualClockWhereTold) {
    engine::Engine eng(1'790'000'000);
    EXPECT_EQ(eng.clock().now(), 1'790'000'000);
    eng.clock().advance(1.5);
    EXPECT_EQ(eng.clock().now(), 1'790'000'001);
    eng.store().setInteger("key_a", 3);
    EXPECT_EQ(eng.store().getInteger("key_a"), 3);
}

// Every box is logged for the dump; the handler decides what a window shows, and a "command" box
// reaches it with its title so it can go to the host.
TEST(EngineContext, MessageBoxIsLoggedThenHandedToTheHandler) {
    engine::Engine eng;
    std::vector<std::string> seen;
    eng.messageBox("before any handler", "info");
    eng.setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { seen.push_back(title + ":" + text); });
    eng.messageBox("open the wall", "command");

    const auto calls = eng.calls().take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].to, "host");
    EXPECT_EQ(calls[0].name, "messageBox");
    EXPECT_EQ(calls[0].args, nlohmann::json::array({"before any handler", "info"}));
    EXPECT_EQ(calls[1].args, nlohmann::json::array({"open the wall", "command"}));
    EXPECT_EQ(seen, std::vector<std::string>{"command:open the wall"});
    EXPECT_TRUE(eng.calls().take().empty());
}

// Only the dump reads and empties these records, so a game left open in the window (which never
// dumps) must keep none, and a headless run that dumps rarely must keep a bounded number.
TEST(EngineContext, RecordsOnlyWhatTheDumpReadsAndAtMostTheirLimit) {
    engine::Engine eng;
    constexpr std::size_t kLimit = engine::RecordList<std::string>::kLimit;
    eng.setRecording(false);
    for (int i = 0; i < 1000; ++i) {
        eng.audio().playEffect("se_tap.mp3");
        eng.calls().record("kit", "setLeaderBoard");
    }
    EXPECT_TRUE(eng.audio().takePlayedEffects().empty());
    EXPECT_TRUE(eng.calls().take().empty());

    eng.setRecording(true);
    testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < kLimit + 10; ++i) {
        eng.audio().playEffect("se_tap.mp3");
        eng.calls().record("kit", "setLeaderBoard");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(eng.audio().takePlayedEffects().size(), kLimit);
    EXPECT_EQ(eng.calls().take().size(), kLimit);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2)
        << "one line for each record that overflowed: " << err;

    eng.audio().playEffect("se_after.mp3");
    EXPECT_EQ(eng.audio().takePlayedEffects(), std::vector<std::string>{"se_after.mp3"})
        << "a take starts afresh";
}

}  // namespace
