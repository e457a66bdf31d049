// Every demon lord fights with its own six attacks: a minute and a half of battle against each,
// from a store, with the banner's names and the units' health read from the dumps.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "data/units_table.hpp"
#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace maou_repertoires_run_test {

constexpr std::int64_t kClock = 1'700'000'000;

struct Lord {
    int maouKbn;
    std::array<const char*, 6> moves;
    friend void PrintTo(const Lord& l, std::ostream* os) { *os << "maou_kbn " << l.maouKbn; }
};

class MaouRepertoireRun : public ::testing::TestWithParam<Lord> {};

INSTANTIATE_TEST_SUITE_P(
    Lords, MaouRepertoireRun,
    ::testing::Values(Lord{0, {"真空波", "強打", "暗炎", "烈焰之墙", "魔力解放", "审判之光"}},
                      Lord{1, {"战斧", "风车", "冰凌雨", "地球射线", "突击", "盾牌猛击"}},
                      Lord{2, {"爆炎", "冻结", "守护之墙", "冰墙", "摇篮曲", "冰炎乱舞"}},
                      Lord{3, {"痛殴", "雄叫", "爆炎", "怒吼", "突进", "暴走"}},
                      Lord{4, {"毒雨", "触手", "海啸", "水之束缚", "亚索", "连击"}},
                      Lord{5, {"触手", "眼光", "冥界诱惑", "魔眼", "魔力之雾", "狩猎"}},
                      Lord{6, {"忘我", "爱之鞭", "姫的宠爱", "心之壁", "早死为好", "计划死亡"}},
                      Lord{7, {"自然之怒", "大地之力", "藤蔓鞭", "腐败的吐息", "畸幻迷恋", "生命力吸收"}},
                      Lord{8, {"镣铐", "爆发", "暴风", "聚气", "切断", "龙息"}}),
    [](const auto& info) { return "maou_kbn_" + std::to_string(info.param.maouKbn); });

TEST_P(MaouRepertoireRun, ItsOwnAttacksAreNamedAndHitUnits) {
    const Lord& lord = GetParam();
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        // Two classes at level 1 cannot empty even the first demon lord in a minute and a half.
        support::writeReturningPlayer(store, 2, kClock);
        store.setInteger("key_maou_kbn", lord.maouKbn);
        store.setDouble("key_maou_hp",
                        static_cast<double>(maou_hp_max_kihon[static_cast<std::size_t>(lord.maouKbn)]));
        ASSERT_TRUE(store.flush());
    }
    std::string script = "until-scene BattleScene\n";
    for (int k = 0; k < 90; ++k) script += "run 1\ndump\n";
    script += "quit\n";
    const auto run =
        support::runQuorvane({"--headless", "--data", data.path(), "--seed",
                              std::to_string(11 + lord.maouKbn), "--clock", std::to_string(kClock)},
                             script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 90u);

    const std::set<std::string> own(lord.moves.begin(), lord.moves.end());
    std::set<std::string> named;
    std::map<int, std::int64_t> lowest, first;  // per unit slot while the same unit holds it
    bool hurt = false;
    for (const auto& d : dumps) {
        const auto& battle = d["battle"];
        if (battle["bannerShown"].get<bool>()) {
            std::string text = battle["banner"];
            ASSERT_GE(text.size(), 2u);
            text = text.substr(1, text.size() - 2);  // one blank on each side
            EXPECT_TRUE(own.count(text)) << "banner " << text;
            named.insert(text);
        }
        for (const auto& u : battle["units"]) {
            const int kind = u["kind"];
            const std::int64_t hp = u["hp"];
            if (kind == 100) hurt = true;  // fell
            if (kind >= 1 && kind <= 12 && first.count(u["slot"]) && hp < first[u["slot"]]) hurt = true;
            first.emplace(u["slot"].get<int>(), hp);
        }
    }
    // Ninety seconds hold nine to eleven attacks, drawn among six.
    EXPECT_GE(named.size(), 3u);
    EXPECT_TRUE(hurt);
    std::int64_t fallen = 0;
    for (const auto& n : dumps.back()["state"]["unit_higai"]) fallen += n.get<std::int64_t>();
    EXPECT_GT(fallen, 0);
}

}  // namespace maou_repertoires_run_test
}  // namespace
