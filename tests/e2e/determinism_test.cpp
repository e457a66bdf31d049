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

// Everything the store holds, in a form that compares exactly.
std::string storeContents(const support::ScratchDir& data) {
    engine::Store store;
    store.open(data.path());
    std::ostringstream out;
    out << std::hexfloat;
    for (const auto& [key, value] : store.values()) {
        out << key << '=';
        if (const auto* i = std::get_if<std::int64_t>(&value))
            out << 'i' << *i;
        else
            out << 'd' << std::get<double>(value);
        out << '\n';
    }
    return out.str();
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
    EXPECT_EQ(storeContents(first), storeContents(second));
}

}  // namespace
