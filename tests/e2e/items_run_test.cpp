// The items menu in scripted headless runs: a player with ten tickets makes two exchanges, goes back
// to the field and to the background (which saves); the items are owned in the store at once, and
// the multipliers take them in only when the next battle scene is built, in a second run.

#include <gtest/gtest.h>

#include <cmath>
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
namespace items_run_test {

using nlohmann::json;

constexpr std::int64_t kClock = 1'700'000'000;

void writeStore(const support::ScratchDir& data, int tickets) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 1, kClock);
    store.setInteger("key_ticket_cnt", tickets);
    ASSERT_TRUE(store.flush());
}

std::vector<json> play(const support::ScratchDir& data, const std::string& script) {
    const auto r = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kClock)}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return support::dumpLines(r.out);
}

bool labelShown(const json& dump, const std::string& text) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"] == true) return true;
    return false;
}

std::vector<int> ownedItems(const json& dump) {
    std::vector<int> out;
    const auto& flags = dump["state"]["item_kbn"];
    for (int i = 0; i < static_cast<int>(flags.size()); ++i)
        if (flags[i] != 0) out.push_back(i);
    return out;
}

const std::string kOpenItems = "tap 266 130\nframes 1\n";
const std::string kFirstRow = "tap 320 700\nframes 1\n";
const std::string kClose = "tap 320 130\nframes 1\n";
// One chest has opened and the close button is back after 4.8 s.
const std::string kWatchChest = "run 5\n";

TEST(ItemsRun, TenTicketsTwoExchangesAndTheFactorsOfTheNextBattle) {
    support::ScratchDir data;
    writeStore(data, 10);
    const std::string first = "until-scene BattleScene\nframes 1\ndump\n" + kOpenItems + "dump\n" +
                              kFirstRow + kWatchChest + "dump\n" + kClose + "dump\n" + kFirstRow +
                              kWatchChest + "dump\n" + kClose + kClose + "dump\nbackground\nquit\n";
    const auto dumps = play(data, first);
    ASSERT_EQ(dumps.size(), 6u);
    const json& field = dumps[0];
    const json& list = dumps[1];
    const json& firstWin = dumps[2];
    const json& backToList = dumps[3];
    const json& secondWin = dumps[4];
    const json& backToField = dumps[5];

    EXPECT_TRUE(ownedItems(field).empty());
    EXPECT_EQ(list["battle"]["modalKbn"], 60);
    EXPECT_TRUE(labelShown(list, " 兑换券:10枚 "));
    EXPECT_TRUE(labelShown(list, "兑换道具2回"));

    EXPECT_EQ(firstWin["battle"]["subKbn"], 1);
    EXPECT_EQ(firstWin["state"]["ticket_cnt"], 5);
    ASSERT_EQ(ownedItems(firstWin).size(), 1u);
    EXPECT_TRUE(labelShown(firstWin, "NEW"));
    EXPECT_TRUE(labelShown(firstWin, " 兑换道具 "));

    EXPECT_EQ(backToList["battle"]["subKbn"], 0);
    EXPECT_TRUE(labelShown(backToList, " 兑换券:5枚 "));
    EXPECT_TRUE(labelShown(backToList, "道具"));
    EXPECT_FALSE(labelShown(backToList, "NEW"));

    EXPECT_EQ(secondWin["state"]["ticket_cnt"], 0);
    const std::vector<int> won = ownedItems(secondWin);
    ASSERT_EQ(won.size(), 2u) << "the two exchanges gave the same item";
    for (int i : won) EXPECT_EQ(secondWin["state"]["item_kbn"][i], 1) << i;

    // Back on the field the multipliers are still those of the scene's build.
    EXPECT_EQ(backToField["battle"]["modalKbn"], 0);
    EXPECT_EQ(backToField["battle"]["kouka"], field["battle"]["kouka"]);

    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        EXPECT_EQ(store.getInteger("key_ticket_cnt"), 0);
        for (int i = 0; i < 108; ++i) {
            const bool owned = i == won[0] || i == won[1];
            EXPECT_EQ(store.getInteger("key_item_kbn_" + std::to_string(i)), owned ? 1 : 0) << i;
        }
    }

    // The next battle scene: each item's class has its power, health or coin factor (columns 2, 1,
    // 4 of the class's row) raised by the item's tier, 1.1, 1.2 or 1.3.
    const auto next = play(data, "until-scene BattleScene\nframes 1\ndump\n");
    ASSERT_EQ(next.size(), 1u);
    const json& kouka = next[0]["battle"]["kouka"];
    std::vector<std::vector<double>> expected(12, std::vector<double>(5));
    for (int c = 0; c < 12; ++c)
        for (int m = 0; m < 5; ++m) expected[c][m] = field["battle"]["kouka"][c][m].get<double>();
    const double tierFactor[3] = {1.1, 1.2, 1.3};
    const int column[3] = {2, 1, 4};
    for (int i : won) expected[i / 9][column[(i % 9) / 3]] *= tierFactor[i % 3];
    for (int c = 0; c < 12; ++c)
        for (int m = 0; m < 5; ++m)
            EXPECT_NEAR(kouka[c][m].get<double>(), expected[c][m], 1e-5) << "class " << c << " column " << m;
    EXPECT_NE(kouka, field["battle"]["kouka"]);
}

}  // namespace items_run_test
}  // namespace
