// The same seed, store and script give the same run, byte for byte: what is printed and what is
// saved.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"
#include "support/store_contents.hpp"

namespace {

// Taps, time passing, a trip to the background and back, a jump of the wall clock.
const char* const kScript =
    "run 4\n"
    "dump\n"
    "tap 320 480\ntap 100 300\ndown 320 500\nmove 330 520\nup 330 520\n"
    "run 2.5\n"
    "dump\n"
    "background\n"
    "clock +3600\n"
    "foreground\n"
    "run 3\n"
    "tap 320 480\n"
    "frames 30\n"
    "dump\n"
    "background\n"
    "frames 1\n";

std::vector<std::string> argsFor(const support::ScratchDir& data) {
    return {"--headless", "--data", data.path(), "--seed", "42", "--clock", "1700000000"};
}

TEST(Determinism, SameSeedStoreAndScriptGiveIdenticalRuns) {
    // One prepared store, copied for both runs so that they start from the very same save.
    support::ScratchDir prepared;
    const auto setup = support::runQuorvane(argsFor(prepared), "run 5\nbackground\nframes 1\n");
    ASSERT_EQ(setup.exitCode, 0) << setup.err;

    support::ScratchDir first, second;
    for (const auto* dir : {&first, &second})
        std::filesystem::copy(
            prepared.path(), dir->path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);

    const auto a = support::runQuorvane(argsFor(first), kScript);
    const auto b = support::runQuorvane(argsFor(second), kScript);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(support::dumpLines(a.out).size(), 3u) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(support::storeContents(first.path()), support::storeContents(second.path()));
}

}  // namespace
