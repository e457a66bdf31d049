// Two launches of the game one after the other in one process, as a benchmark's repetitions make
// them: the second application takes over from the first.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/store.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/options.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace relaunch_test {

constexpr std::int64_t kClock = 1'700'000'000;

TEST(Relaunch, ASecondLaunchInOneProcessReplacesTheFirstApplication) {
    support::ScratchDir data;
    const char* argv[] = {"quorvane", "--headless", "--data",   data.path().c_str(),
                          "--seed",   "1",          "--assets", QUORVANE_ASSET_DIR};
    const OptionsResult parsed = parseOptions(8, argv);
    ASSERT_EQ(parsed.error, "");
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        auto eng = std::make_unique<engine::Engine>(kClock);
        eng->assets().setRoot(parsed.options.assetsDir);
        auto store = std::make_unique<engine::Store>();
        store->open(parsed.options.dataDir);
        eng->setStore(std::move(store));
        eng->setClock(std::make_unique<engine::VirtualClock>(kClock));
        launchGame(*eng, parsed.options);
        ASSERT_TRUE(GameApp::exists());
        for (int frame = 0; frame < 10; ++frame) eng->director().frame(1.0 / 60);
        ASSERT_NE(eng->director().runningScene(), nullptr);
        EXPECT_EQ(eng->director().runningScene()->name(), "LoadSplash");
    }
}

}  // namespace relaunch_test
}  // namespace
