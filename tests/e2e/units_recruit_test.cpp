// Recruiting and the companions' attacks as a player sees them: scripted headless runs from a
// prepared store, checked through the dump's units, labels and state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace units_recruit_test {

constexpr std::int64_t kStart = 1'700'000'000;
// An open spot of the battle field, away from every button.
const std::string kFieldTap = "tap 320 700\n";

// A returning player with class 0 unlocked; `extra` adds or overrides integer keys.
void prepareStore(const support::ScratchDir& data,
                  const std::vector<std::pair<std::string, std::int64_t>>& extra) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    store.setInteger("key_init_kbn", 1);
    store.setDouble("key_maou_hp", 1'000'000);
    for (const char* family : {"key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
        for (int c = 0; c < 12; ++c) store.setInteger(family + std::to_string(c), 1);
    store.setInteger("key_seisan_lv_0", 1);
    for (int i = 0; i < 30; ++i) store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
    store.setInteger("key_last_ksk_time", kStart);
    store.setInteger("key_end_time", kStart);
    store.setInteger("key_kidou_cnt", 7);
    for (const auto& [key, value] : extra) store.setInteger(key, value);
    ASSERT_TRUE(store.flush());
}

std::vector<nlohmann::json> play(const support::ScratchDir& data, const std::string& script) {
    const auto r = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kStart)}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return support::dumpLines(r.out);
}

std::size_t unitCount(const nlohmann::json& dump) {
    return dump["battle"]["units"].size();
}

struct TapCase {
    int tapSkill;                     // level of the tap skill (0.3 more per tap and level)
    std::vector<int> recruitedAfter;  // units recruited by taps, after taps 1..5
    std::string name() const { return "tap_skill_level_" + std::to_string(tapSkill); }
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name(); }
};

class UnitsRecruitTapTest : public ::testing::TestWithParam<TapCase> {};

// Two taps recruit one unit; with the skill's 0.8 per tap, taps 2, 3, 4 and 5 recruit one each.
INSTANTIATE_TEST_SUITE_P(Skill, UnitsRecruitTapTest,
                         ::testing::Values(TapCase{0, {0, 1, 1, 2, 2}}, TapCase{1, {0, 1, 2, 3, 4}}),
                         [](const auto& info) { return info.param.name(); });

TEST_P(UnitsRecruitTapTest, FieldTapsRecruitTheWholePartOfTheGauge) {
    const TapCase& c = GetParam();
    support::ScratchDir data;
    prepareStore(data, {{"key_skill_kbn_1", c.tapSkill}});
    std::string script = "until-scene BattleScene\nframes 1\ndump\n";
    for (std::size_t t = 0; t < c.recruitedAfter.size(); ++t) script += kFieldTap + "frames 1\ndump\n";
    const auto dumps = play(data, script);
    ASSERT_EQ(dumps.size(), c.recruitedAfter.size() + 1);
    const std::size_t before = unitCount(dumps[0]);
    EXPECT_EQ(before, 1u);  // the production timer's first recruit
    for (std::size_t t = 0; t < c.recruitedAfter.size(); ++t) {
        SCOPED_TRACE(t + 1);
        EXPECT_EQ(unitCount(dumps[t + 1]) - before, static_cast<std::size_t>(c.recruitedAfter[t]));
        EXPECT_NEAR(
            dumps[t + 1]["state"]["all_seisan"].get<double>() - dumps[0]["state"]["all_seisan"].get<double>(),
            (t + 1) * (0.5 + 0.3 * c.tapSkill), 1e-4);
    }
    for (const auto& unit : dumps.back()["battle"]["units"]) {
        EXPECT_EQ(unit["kind"], 1);
        EXPECT_EQ(unit["hp"], 100);
        EXPECT_GE(unit["y"].get<double>(), 240);
    }
    EXPECT_EQ(dumps.back()["state"]["ougi_cnt"], 5);
}

TEST(UnitsRecruit, PoolStopsAtAThousand) {
    support::ScratchDir data;
    prepareStore(data, {});
    std::string script = "until-scene BattleScene\n";
    for (int i = 0; i < 2'010; ++i) script += kFieldTap;
    script += "frames 1\ndump\n";
    const auto dumps = play(data, script);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(unitCount(dumps[0]), 1'000u);
    EXPECT_EQ(dumps[0]["battle"]["battleCnt"], 1'000);
    EXPECT_EQ(dumps[0]["state"]["max_battle_cnt"], 1'000);
    std::vector<int> slots;
    for (const auto& unit : dumps[0]["battle"]["units"]) slots.push_back(unit["slot"]);
    EXPECT_EQ(slots.front(), 0);
    EXPECT_EQ(slots.back(), 999);
}

TEST(UnitsAttack, ARollOfThreeThousandMillionIsShownAsTheLargest32BitValue) {
    support::ScratchDir data;
    // The princess at power level 45 rolls 2.2 to 3.3 thousand million; her first hit comes
    // 6.55 s after the start.
    prepareStore(data, {{"key_seisan_lv_11", 1}, {"key_power_lv_11", 45}, {"key_hp_lv_11", 100}});
    const auto dumps = play(data, "until-scene BattleScene\nrun 7\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    // A number label keeps its text once it has faded out.
    const auto& labels = dumps[0]["labels"];
    const bool shown = std::any_of(labels.begin(), labels.end(), [](const nlohmann::json& l) {
        return l["text"] == "2147483647" && l["size"] == 36 && l["z"] == 1010;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(dumps[0]["state"]["maou_hp"], 0);  // one such hit fells the first demon lord
}

}  // namespace units_recruit_test
}  // namespace
