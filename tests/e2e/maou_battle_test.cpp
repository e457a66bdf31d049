// A returning player's minute of battle, as the player sees it through the dump and the saved
// store: every unlocked class on the field, the demon lord hurt, its attacks felling units and
// their rewards counted into the coins.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace maou_battle_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr std::int64_t kFullHp = 1'000'000;
constexpr std::int64_t kCoins = 1'000;

// A player who has unlocked classes 0..3 at level 1 and has no monsters on the field.
void prepareStore(const support::ScratchDir& data) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 4, kClock);
    store.setDouble("key_maou_hp", kFullHp);
    store.setDouble("key_goald", kCoins);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
}

TEST(MaouBattle, AMinuteOfBattleFellsUnitsHurtsTheDemonLordAndPays) {
    support::ScratchDir data;
    prepareStore(data);
    std::string script = "until-scene BattleScene\n";
    for (int k = 0; k < 12; ++k) script += "run 5\ndump\n";
    script += "background\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 12u) << run.out;

    std::set<int> classesSeen;
    std::set<int> effectKinds;
    bool hiddenEffect = false, shownEffect = false;
    for (const auto& d : dumps) {
        ASSERT_EQ(d["scene"], "BattleScene");
        for (const auto& u : d["battle"]["units"]) {
            const int kind = u["kind"];
            EXPECT_TRUE((kind >= 1 && kind <= 4) || kind == 100) << kind;
            if (kind != 100) classesSeen.insert(kind);
        }
        for (const auto& e : d["battle"]["effects"]) {
            effectKinds.insert(e["kind"].get<int>());
            (e["visible"].get<bool>() ? shownEffect : hiddenEffect) = true;
            EXPECT_GE(e["slot"].get<int>(), 0);
            EXPECT_LT(e["slot"].get<int>(), 50);
        }
    }
    EXPECT_EQ(classesSeen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(hiddenEffect);  // built ahead of their moment
    EXPECT_TRUE(shownEffect);
    for (int kind : effectKinds) {
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 6);
    }

    const auto& state = dumps.back()["state"];
    const std::int64_t hp = state["maou_hp"];
    EXPECT_LT(hp, kFullHp);
    int fallen = 0;
    for (const auto& n : state["unit_higai"]) fallen += n.get<int>();
    EXPECT_GT(fallen, 0);
    const std::int64_t goald = state["goald"];
    EXPECT_GT(goald, kCoins);
    // Coins come only from the fallen here: every fall pays class c's goald_cnt.
    std::int64_t owed = 0;
    for (int c = 0; c < 4; ++c)
        owed += state["unit_higai"][c].get<std::int64_t>() * state["goald_cnt"][c].get<std::int64_t>();
    EXPECT_EQ(goald + state["goald_add"].get<std::int64_t>(), kCoins + owed);

    // The background event saves what the dump showed.
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    int storedFallen = 0;
    for (int c = 0; c < 12; ++c)
        storedFallen += static_cast<int>(store.getInteger("key_unit_higai_" + std::to_string(c)));
    EXPECT_EQ(storedFallen, fallen);
    EXPECT_LE(store.getDouble("key_maou_hp"), static_cast<double>(hp));
}

}  // namespace maou_battle_test
}  // namespace
