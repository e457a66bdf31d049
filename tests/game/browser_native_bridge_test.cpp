// Tests of the bridge, the recording host and the desktop host's opener.

#include "bridge/browser_native_bridge.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/desktop_host.hpp"
#include "bridge/host.hpp"
#include "engine/engine.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Drives the bridge's static calls with different hosts installed and checks two results: the call
// log kept by the engine and, for the desktop host, the command line it would launch. Each test
// builds its host as a local, installs it with Host::setCurrent, makes its calls and then reads
// eng.calls(). The local host is gone once the test body ends, so the destructor clears the
// current-host pointer while the engine member still exists.
class BrowserNativeBridgeTest : public ::testing::Test {
  protected:
    ~BrowserNativeBridgeTest() override { Host::setCurrent(nullptr); }
    // No test hands this engine to the bridge, yet the bridge's calls turn up in its log.
    engine::Engine eng;
};

TEST_F(BrowserNativeBridgeTest, EveryOperationReachesTheHostWithItsArguments) {
    RecordingHost host;
    Host::setCurrent(&host);
    EXPECT_TRUE(BrowserNativeBridge::openURL("https://example.com/review"));
    BrowserNativeBridge::openTwitter("report one", "/tmp/shot.png");
    BrowserNativeBridge::openTwitter2("report two");
    BrowserNativeBridge::openLine("魔王好强・・・ 勇者们");
    BrowserNativeBridge::showApplipromotion();
    BrowserNativeBridge::setLocalTuti(5400, 3600);
    BrowserNativeBridge::delLocalTuti();
    BrowserNativeBridge::stopAutoSleep(true);
    // A null text must arrive as an empty string, the last expected entry.
    BrowserNativeBridge::openLine(nullptr);

    // Order matters, as entries are compared by index. Calls without arguments spell out
    // json::array() because empty braces would make a JSON null, which does not equal an empty
    // array.
    const std::vector<std::pair<std::string, nlohmann::json>> expected = {
        {"onOpenURL", {"https://example.com/review"}},
        {"tweet", {"report one"}},  // the picture stays on this side
        {"tweet", {"report two"}},
        {"tweet", {"魔王好强・・・ 勇者们"}},
        {"showApplipromotion", nlohmann::json::array()},
        {"setLocalTuti", {5400, 3600}},
        {"delLocalTuti", nlohmann::json::array()},
        {"stopAutoSleep", {true}},
        {"tweet", {""}},
    };
    const auto calls = eng.calls().take();
    // Stops here on a mismatch, so the loop cannot index past the end of expected.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].to, "host");
        EXPECT_EQ(calls[i].name, expected[i].first);
        EXPECT_EQ(calls[i].args, expected[i].second) << calls[i].name;
    }
}

TEST_F(BrowserNativeBridgeTest, WithoutAHostTheCallsAreStillRecorded) {
    Host::setCurrent(nullptr);
    BrowserNativeBridge::showApplipromotion();
    const auto calls = eng.calls().take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "showApplipromotion");
}

TEST_F(BrowserNativeBridgeTest, DesktopHostOpensOnlyWebAddressesAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Stands in for the real launcher: it keeps each argument list and reports success, so no
    // process starts.
    DesktopHost host([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    Host::setCurrent(&host);
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"http://example.com/a b;$(rm -rf ~)", true},  // odd but harmless: no shell sees it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://example.com/\nsecond line", false},
        {"HTTPS://example.com", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so a size of 1 below means this address was launched, not an
        // earlier one.
        launched.clear();
        // A refusal must leave a message on stderr, while an accepted address must print nothing.
        testing::internal::CaptureStderr();
        BrowserNativeBridge::openURL(c.url.c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_EQ(err, "");
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            EXPECT_NE(err, "") << c.url;
        }
    }
    // The log is not taken inside the loop, so all eight cases, five of them refused, have piled
    // up by now.
    EXPECT_EQ(eng.calls().take().size(), std::size(cases)) << "every request is recorded, opened or not";
}

TEST_F(BrowserNativeBridgeTest, DesktopHostTweetsThroughTheIntentPageWithTheTextEncoded) {
    std::vector<std::vector<std::string>> launched;
    DesktopHost host([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    Host::setCurrent(&host);
    BrowserNativeBridge::openTwitter2("讨伐 1,000人\nQuorvane！！ a&b=c#d?e/f~_.-");
    ASSERT_EQ(launched.size(), 1u);
    // Encoding works on UTF-8 bytes: 讨 becomes %E8%AE%A8, a space %20 rather than +, the newline
    // %0A, while ~_.- stay as they are.
    EXPECT_EQ(launched[0][1],
              "https://twitter.com/intent/"
              "tweet?text=%E8%AE%A8%E4%BC%90%201%2C000%E4%BA%BA%0AQuorvane%EF%BC%81%EF%BC%81"
              "%20a%26b%3Dc%23d%3Fe%2Ff~_.-");
    const auto calls = eng.calls().take();
    ASSERT_EQ(calls.size(), 1u);
    // The log holds the raw text; only the launched address is encoded.
    EXPECT_EQ(calls[0].args[0], "讨伐 1,000人\nQuorvane！！ a&b=c#d?e/f~_.-");
}

// However long the game runs, an opener that has finished must not stay behind as its zombie.
TEST_F(BrowserNativeBridgeTest, DesktopHostLeavesNoFinishedOpenerBehind) {
    support::ScratchDir bin;
    const std::string opener = bin.file("xdg-open");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before it is run.
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    ::chmod(opener.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", bin.path().c_str(), 1);
    {
        // Built without a launcher, this host starts real processes. PATH now holds just the
        // scratch directory, so xdg-open resolves to the script above.
        DesktopHost host;
        Host::setCurrent(&host);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(BrowserNativeBridge::openURL("https://example.com"));
        Host::setCurrent(nullptr);
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the openers have long finished
    errno = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and a pid for a zombie; -1 with
    // ECHILD means no child remains at all.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child of ours is left to reap";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(BrowserNativeBridgeTest, DesktopHostSurvivesAMissingOpener) {
    DesktopHost host([](const std::vector<std::string>&) { return false; });
    Host::setCurrent(&host);
    // The launcher reports failure, yet openURL still returns true, so its result does not tell
    // whether a page opened.
    EXPECT_TRUE(BrowserNativeBridge::openURL("https://example.com"));
}

}  // namespace
