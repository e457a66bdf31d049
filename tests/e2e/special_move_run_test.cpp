// A special move played from a store: 300 field taps fill the gauge, a tap on the gauge plays the
// adventurer's move over the demon lord, its numbers take the demon lord's health and the gauge is
// empty again. Checked through the dump's state, sprites, labels and sounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace special_move_run_test {

constexpr std::int64_t kClock = 1'700'000'000;
// Level 100: the move's multiplier is 59, so each of its ten hits (a tenth of 59 times the
// adventurer's power of 10) is 47 to 70, far above a companion's own 8 to 12.
constexpr std::int64_t kShareLow = 47;
constexpr std::int64_t kShareHigh = 70;

const nlohmann::json* find(const nlohmann::json& list, const std::string& key, const std::string& value) {
    for (const auto& item : list)
        if (item[key] == value) return &item;
    return nullptr;
}

bool mark(const nlohmann::json& dump) {
    const auto* m = find(dump["sprites"], "file", "ougi.png");
    return m != nullptr && (*m)["z"] == 2002 && (*m)["visible"].get<bool>();
}

int count(const nlohmann::json& list, const std::string& value) {
    int n = 0;
    for (const auto& item : list) n += item == value;
    return n;
}

// The move's numbers shown this frame: visible labels in the move's range at a burst's place.
std::vector<std::int64_t> moveNumbers(const nlohmann::json& dump) {
    std::vector<std::int64_t> out;
    for (const auto& label : dump["labels"]) {
        if (!label["visible"].get<bool>() || label["size"] != 36) continue;
        const std::string text = label["text"];
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::int64_t v = std::stoll(text);
        if (v < kShareLow || v > kShareHigh) continue;
        for (const auto& sprite : dump["sprites"])
            if (sprite["file"] == "e_attack_2.png" && sprite["x"] == label["x"] && sprite["y"] == label["y"])
                out.push_back(v);
    }
    return out;
}

TEST(SpecialMoveRun, ThreeHundredTapsFillTheGaugeAndATapOnItPlaysTheMove) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 1, kClock);
        store.setInteger("key_ougi_lv_0", 100);
        ASSERT_TRUE(store.flush());
    }
    std::string script = "until-scene BattleScene\nframes 1\ndump\n";
    for (int t = 0; t < 299; ++t) script += "tap 320 700\nframes 1\n";
    script += "dump\ntap 320 700\nframes 1\ndump\n";
    // The gauge bar spans x 400 to 620 at y 903 (the status bar's height less 110).
    script += "tap 510 903\nframes 1\ndump\n";
    script += "frames 89\ndump\nframes 1\ndump\n";  // the cut-in's last frame, the move's first
    // The bursts hit 0.5 s into the move and every 0.2 s; each number shows the frame after.
    script += "frames 31\ndump\n";
    for (int i = 1; i < 10; ++i) script += "frames 12\ndump\n";
    script += "frames 28\ndump\nframes 1\ndump\n";  // the move's last frame, and the field again
    script += "quit\n";

    const auto run = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 18u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_discarded());

    const auto& fresh = dumps[0];
    EXPECT_EQ(fresh["state"]["ougi_cnt"], 0);
    EXPECT_FALSE(mark(fresh));

    // 299 taps leave the gauge one short; the 300th fills it without firing.
    EXPECT_EQ(dumps[1]["state"]["ougi_cnt"], 299);
    EXPECT_FALSE(mark(dumps[1]));
    EXPECT_EQ(dumps[2]["state"]["ougi_cnt"], 300);
    EXPECT_TRUE(mark(dumps[2]));
    EXPECT_EQ(dumps[2]["battle"]["modalKbn"], 0);

    // The tap on the gauge: the cut-in of the only class, the launch sound, screen state 100.
    const auto& launch = dumps[3];
    EXPECT_EQ(launch["state"]["ougi_cnt"], 0);
    EXPECT_EQ(launch["battle"]["modalKbn"], 100);
    EXPECT_NE(find(launch["sprites"], "file", "cutin_u_1_0.png"), nullptr);
    EXPECT_NE(find(launch["sprites"], "file", "cutin_u_1_1.png"), nullptr);
    EXPECT_EQ(count(launch["sounds"], "se_select.mp3"), 1);
    EXPECT_EQ(count(launch["sounds"], "se_ougi.mp3"), 1);
    EXPECT_EQ(launch["state"]["jisseki_kbn"][88], 1);
    EXPECT_TRUE(mark(launch));  // the gauge keeps its look until the move starts

    EXPECT_NE(find(dumps[4]["sprites"], "file", "cutin_u_1_0.png"), nullptr);
    EXPECT_EQ(find(dumps[4]["labels"], "text", " 冒险者攻击 "), nullptr);
    const auto& start = dumps[5];
    EXPECT_EQ(find(start["sprites"], "file", "cutin_u_1_0.png"), nullptr);
    const auto* banner = find(start["labels"], "text", " 冒险者攻击 ");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE((*banner)["visible"].get<bool>());
    EXPECT_FALSE(mark(start));
    EXPECT_EQ(start["battle"]["modalKbn"], 100);

    // Each burst's number appears at the burst and the demon lord loses at least their sum.
    std::int64_t total = 0;
    const std::int64_t hpBefore = start["state"]["maou_hp"];
    for (int i = 0; i < 10; ++i) {
        const auto& d = dumps[6 + static_cast<std::size_t>(i)];
        const auto numbers = moveNumbers(d);
        ASSERT_EQ(numbers.size(), 1u) << "burst " << i;
        total += numbers[0];
        EXPECT_EQ(count(d["sounds"], "se_maou1_2.mp3"), 1) << "burst " << i;
        EXPECT_EQ(d["battle"]["modalKbn"], 100) << "burst " << i;
    }
    EXPECT_EQ(dumps[16]["battle"]["modalKbn"], 100);
    const auto& after = dumps[17];
    EXPECT_LE(after["state"]["maou_hp"].get<std::int64_t>(), hpBefore - total);
    EXPECT_EQ(after["battle"]["modalKbn"], 0);
    EXPECT_EQ(after["state"]["ougi_cnt"], 0);
    EXPECT_FALSE(mark(after));
    EXPECT_EQ(find(after["labels"], "text", " 冒险者攻击 "), nullptr);
    EXPECT_EQ(find(after["sprites"], "file", "e_attack_2.png"), nullptr);
}

}  // namespace special_move_run_test
}  // namespace
