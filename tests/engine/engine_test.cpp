#include "engine/engine.hpp"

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

}  // namespace
