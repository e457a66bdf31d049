// The replay reader on headers no recorded run writes: a time zone that names a file outside the
// system's zone database is refused, since the C library would read whatever file it names.

#include "frontend/replay_file.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {
namespace replay_file_test {

std::string replayWithZone(const std::string& zone) {
    std::string text = kReplayMagic;
    text += '\n';
    text += nlohmann::json{{"seed", 3},
                           {"clock", 1'700'000'000.0},
                           {"frame", {640, 1136}},
                           {"zone", zone},
                           {"store", nlohmann::json::object()}}
                .dump();
    text += "\n0 frames 2 0.5\n2 end\n";
    return text;
}

struct ZoneCase {
    const char* zone;
    bool accepted;
};

TEST(ReplayFileZone, OnlyZonesOfTheSystemsDatabaseOrRulesAreTaken) {
    const ZoneCase cases[] = {
        {"", true},
        {"Europe/Berlin", true},
        {"Etc/UTC", true},
        {":Asia/Tokyo", true},
        {"CET-1CEST,M3.5.0,M10.5.0/3", true},
        {"<+03>-3", true},
        {"/usr/share/zoneinfo/America/New_York", true},
        {":/etc/localtime", true},
        // A device or a pipe would keep the replay waiting before its first frame.
        {"/dev/stdin", false},
        {":/dev/tty", false},
        {"../../../../dev/stdin", false},
        {"Europe/../../../../../dev/stdin", false},
        {"/usr/share/zoneinfo/../../../dev/stdin", false},
        {"/tmp/zone", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        std::istringstream in(replayWithZone(c.zone));
        std::string error;
        const auto replay = readReplay(in, error);
        EXPECT_EQ(replay.has_value(), c.accepted) << error;
        if (replay) {
            EXPECT_EQ(replay->start.zone, c.zone);
        } else {
            EXPECT_EQ(error, "line 2: the header's zone is not a time zone name");
        }
    }
}

}  // namespace replay_file_test
}  // namespace
