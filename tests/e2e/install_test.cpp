// The install: into a fresh prefix, the program, its pack, settings, desktop entry and icon, and the
// installed program starting headless on its own pack without options.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace install_test {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const nlohmann::json& list, const std::string& item) {
    for (const auto& entry : list)
        if (entry == item) return true;
    return false;
}

TEST(Install, PutsEverythingUnderThePrefixAndTheProgramFindsItsPack) {
    support::ScratchDir prefix, data;
    support::RunRequest install;
    install.program = QUORVANE_CMAKE;
    install.args = {"--install", QUORVANE_BUILD_DIR, "--prefix", prefix.path()};
    install.timeout = std::chrono::seconds(120);
    const auto installed = support::runQuorvane(install);
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

    const std::string program = prefix.file("bin/quorvane");
    const std::string pack = prefix.file("share/quorvane");
    EXPECT_EQ(readBytes(pack + "/settings.ini"), readBytes(QUORVANE_SOURCE_DIR "/assets/settings.ini"));
    EXPECT_EQ(readBytes(pack + "/zukan_u_1_0.png"), readBytes(QUORVANE_ASSET_DIR "/zukan_u_1_0.png"));
    EXPECT_FALSE(fs::exists(pack + "/.stamp"));
    const std::string entry = readBytes(prefix.file("share/applications/quorvane.desktop"));
    EXPECT_NE(entry.find("\nExec=quorvane\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=quorvane\n"), std::string::npos) << entry;
    EXPECT_EQ(readBytes(prefix.file("share/icons/hicolor/192x192/apps/quorvane.png")),
              readBytes(QUORVANE_ASSET_DIR "/zukan_u_1_0.png"));

    support::RunRequest start;
    start.program = program;
    start.args = {"--headless", "--data", data.path(), "--seed", "1", "--clock", "1700000000"};
    start.script = "until-scene BattleScene\ndump\n";
    const auto started = support::runQuorvane(start);
    ASSERT_EQ(started.exitCode, 0) << started.err;
    const auto dump = support::lastDump(started.out);
    EXPECT_EQ(dump["scene"], "BattleScene");
    EXPECT_TRUE(dump["missing_assets"].empty()) << dump["missing_assets"];
    EXPECT_FALSE(dump["sprites"].empty());

    // The pack it draws from is the installed one, not the build's: a picture taken out of the
    // install is missed.
    fs::remove(pack + "/dot_white.png");
    start.script = "frames 2\ndump\n";
    const auto without = support::runQuorvane(start);
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_TRUE(contains(support::lastDump(without.out)["missing_assets"], "dot_white.png"))
        << support::lastDump(without.out)["missing_assets"];

    support::RunRequest version;
    version.program = program;
    version.args = {"--version"};
    EXPECT_EQ(support::runQuorvane(version).out, std::string("quorvane ") + QUORVANE_VERSION + "\n");
}

}  // namespace install_test
}  // namespace
