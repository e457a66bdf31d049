// The status pages in a scripted headless run while the battle goes on: the player opens them from the
// menu bar and walks all five pages with the page buttons; every row's text is checked against the
// record and the multipliers the dumps hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace status_run_test {

constexpr std::int64_t kStart = 1'700'000'000;

const std::vector<std::string> kNames = {
    " 魔王 体力 ",
    " 硬币基础増加倍率 ",
    " 点击1次出现伙伴的人数 ",
    " 退出时硬币的增加时间 ",
    " 退出时硬币的増加率 ",
    " 怪物的最大出现数 ",
    " 总的出现人数 ",
    " 最大战斗人数 ",
    " 总共 被害 ",
    " 冒险者 被害 ",
    " 战士 被害 ",
    " 魔法使 被害 ",
    " 弓手被害 ",
    " 剑士 被害 ",
    " 刺客 被害 ",
    " 神官 被害 ",
    " 侍 被害 ",
    " 咒术士 被害 ",
    " 魔导士 被害 ",
    " 勇者 被害 ",
    " 公主 被害 ",
    " 道具收集率 ",
    " 怪物收集率 ",
    " 怪物讨伐数 ",
    " 宝箱取得数 ",
};

// A returning player in the middle of the game: four classes that recruit and strike fast against the
// third demon lord, the five general skills, counts past a thousand, half the items and a third of the
// monsters found.
void prepareStore(const support::ScratchDir& data) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 4, kStart);
    for (int c = 0; c < 4; ++c) {
        store.setInteger("key_seisan_lv_" + std::to_string(c), 100);
        store.setInteger("key_hit_lv_" + std::to_string(c), 100);
        store.setInteger("key_hp_lv_" + std::to_string(c), 40);
    }
    store.setInteger("key_maou_kbn", 2);
    store.setDouble("key_maou_hp", 60'000'000);
    const int skills[5] = {2, 3, 3, 1, 1};
    for (int i = 0; i < 5; ++i) store.setInteger("key_skill_kbn_" + std::to_string(i), skills[i]);
    store.setInteger("key_unit_higai_0", 1'234'567);
    store.setInteger("key_unit_higai_3", 999);
    store.setInteger("key_unit_higai_11", 2'000);
    store.setInteger("key_enemy_del_cnt", 54'321);
    store.setInteger("key_takara_cnt", 1'000);
    store.setFloat("key_all_seisan", 98'765.5f);
    store.setInteger("key_max_battle_cnt", 1'234);
    for (int i = 0; i < 54; ++i) store.setInteger("key_item_kbn_" + std::to_string(i), 2);
    for (int i = 0; i < 33; ++i) store.setInteger("key_zukan_enemy_kbn_" + std::to_string(i), 1);
    ASSERT_TRUE(store.flush());
}

// v with a comma between each group of three digits, counted from the right.
std::string grouped(std::int64_t v) {
    const std::string digits = std::to_string(v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
// A separated number as the page writes it: a blank on each side.
std::string sep(std::int64_t v) {
    std::string s = " ";
    s += grouped(v);
    s += " ";
    return s;
}
template <class T>
std::string streamed(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
int found(const nlohmann::json& kinds) {
    int n = 0;
    for (const auto& k : kinds)
        if (k.get<int>() != 0) ++n;
    return n;
}

// The value row r shows for the record and the multipliers of one dump.
std::string expectedValue(const nlohmann::json& dump, int r) {
    const auto& st = dump["state"];
    const auto& b = dump["battle"];
    const auto goald = b["koukaGoald"].get<float>();
    const auto tap = b["koukaTap"].get<float>();
    const auto offline = b["koukaOffline"].get<float>();
    const auto takara = b["koukaTakara"].get<float>();
    std::string v;
    switch (r) {
        case 0:
            v = sep(st["maou_hp"].get<std::int64_t>());
            v += " / ";
            v += sep(st["maou_hp_max"].get<std::int64_t>());
            return v;
        case 1:
            v = " ";
            v += streamed(goald < 0.1f ? 1.0f : goald);
            v += " 倍 ";
            return v;
        case 2:
            v = " ";
            v += streamed(0.5 + tap);
            v += " 人 ";
            return v;
        case 3:
            v = " ";
            v += std::to_string(offline >= 0.1f ? static_cast<std::int64_t>(3600 + offline) / 60 : 60);
            v += " 分 ";
            return v;
        case 4:
            v = " ";
            v += streamed(takara >= 0.1f ? 25 + takara : 25.0f);
            v += " % ";
            return v;
        case 5:
            v = " ";
            v += std::to_string(static_cast<std::int64_t>(10 + b["koukaEnemyMax"].get<float>()));
            v += " 体 ";
            return v;
        case 6:
            v = sep(static_cast<std::int64_t>(st["all_seisan"].get<float>()));
            v += " 人 ";
            return v;
        case 7:
            v = sep(st["max_battle_cnt"].get<std::int64_t>());
            v += " 人 ";
            return v;
        case 8: {
            std::int64_t sum = 0;
            for (const auto& n : st["unit_higai"]) sum += n.get<std::int64_t>();
            v = sep(sum);
            v += " 人 ";
            return v;
        }
        case 21:
            v = " ";
            v += std::to_string(found(st["item_kbn"]) * 100 / 108);
            v += " % ";
            return v;
        case 22:
            v = " ";
            v += std::to_string(found(st["zukan_enemy_kbn"]) * 100 / 99);
            v += " % ";
            return v;
        case 23:
            v = sep(st["enemy_del_cnt"].get<std::int64_t>());
            v += " 体 ";
            return v;
        case 24:
            v = sep(st["takara_cnt"].get<std::int64_t>());
            v += " 个 ";
            return v;
        default:
            v = sep(st["unit_higai"][r - 9].get<std::int64_t>());
            v += " 人 ";
            return v;
    }
}

// The text of the visible row label of row k (line 0 the name, 1 the value), or "<none>".
std::string rowText(const nlohmann::json& dump, int k, int line) {
    const double y = 710 - 114.0 * k + (line == 0 ? 16 : -16);
    for (const auto& label : dump["labels"])
        if (label["z"] == 2103 && label["visible"] == true && label["x"].get<double>() == 320 &&
            label["y"].get<double>() == y)
            return label["text"].get<std::string>();
    return "<none>";
}

bool labelShown(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"] == true) return true;
    return false;
}

std::int64_t fallen(const nlohmann::json& dump) {
    std::int64_t sum = 0;
    for (const auto& n : dump["state"]["unit_higai"]) sum += n.get<std::int64_t>();
    return sum;
}

// The page's five rows against the state they were drawn from.
void expectRows(const nlohmann::json& page, const nlohmann::json& drawnFrom, int pageNo) {
    for (int k = 0; k < 5; ++k) {
        const int r = 5 * pageNo + k;
        SCOPED_TRACE(r);
        EXPECT_EQ(rowText(page, k, 0), kNames[r]);
        EXPECT_EQ(rowText(page, k, 1), expectedValue(drawnFrom, r));
    }
}

const std::string kStatusButton = "tap 373 130\n";
const std::string kNextButton = "tap 587 130\n";
const std::string kPrevButton = "tap 52 130\n";

// The rows are drawn by the tap (a page turn) or by the main loop's refresh, both before the frame's
// hits and falls move the record on: each page dump is checked against the dump taken just before
// the frame that drew it, which holds exactly the record the rows were drawn from.
TEST(StatusRun, TheFivePagesShowTheRecordWhileTheBattleGoesOn) {
    // Frames the first page stays open, dumped one by one.
    constexpr std::size_t kLive = 120;
    support::ScratchDir data;
    prepareStore(data);
    std::string script = "until-scene BattleScene\nframes 1\n";
    for (int i = 0; i < 20; ++i) script += "tap 320 600\nframes 2\n";
    script += "run 30\n";
    // Open on the first page and watch it; then the page buttons walk to the last page, try the
    // hidden next button there and come back one page.
    script += "dump\n";
    script += kStatusButton;
    script += "frames 1\ndump\n";
    for (std::size_t i = 0; i < kLive; ++i) script += "frames 1\ndump\n";
    for (int page = 1; page < 5; ++page) {
        script += "run 3\ndump\n";
        script += kNextButton;
        script += "frames 1\ndump\n";
    }
    for (const std::string& button : {kNextButton, kPrevButton}) {
        script += button;
        script += "frames 1\ndump\n";
    }

    const auto r = support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kStart)}, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dumps = support::dumpLines(r.out);
    // Dump 0 before the status button, 1 the first page, 2 .. kLive + 1 the watch, then a pair per
    // page turn, then the hidden next button and the previous button.
    const std::size_t turns = kLive + 2;
    ASSERT_EQ(dumps.size(), turns + 8 + 2);
    // Each page as the tap that opened or turned to it drew it.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        const std::size_t at = page == 0 ? 1 : turns + 2 * static_cast<std::size_t>(page) - 1;
        const auto& before = dumps[at - 1];
        const auto& shown = dumps[at];
        EXPECT_EQ(shown["battle"]["modalKbn"], 30);
        EXPECT_EQ(shown["battle"]["pageNo"], page);
        EXPECT_TRUE(labelShown(shown, " 状态 "));
        EXPECT_TRUE(labelShown(shown, std::to_string(page + 1) + " / 5"));
        expectRows(shown, before, page);
    }

    // The battle went on under the pages: companions fought, the demon lord lost health, some fell.
    const auto& opened = dumps[0];
    const auto& last = dumps.back();
    EXPECT_GT(opened["battle"]["units"].size(), 0u);
    EXPECT_LT(last["state"]["maou_hp"].get<std::int64_t>(), opened["state"]["maou_hp"].get<std::int64_t>());
    EXPECT_GT(fallen(last), fallen(opened));

    // The watched page: redrawn on every fourth frame from the record of the frame before, left alone
    // between; the demon lord's health moves on it while it is open.
    int refreshes = 0;
    int moves = 0;
    for (std::size_t i = 2; i < turns; ++i) {
        SCOPED_TRACE(i);
        const auto& before = dumps[i - 1];
        const auto& now = dumps[i];
        ASSERT_EQ(now["battle"]["frameCnt"].get<int>(), before["battle"]["frameCnt"].get<int>() + 1);
        if (now["battle"]["frameCnt"].get<int>() % 4 == 0) {
            ++refreshes;
            expectRows(now, before, 0);
            if (rowText(now, 0, 1) != rowText(before, 0, 1)) ++moves;
        } else {
            for (int k = 0; k < 5; ++k) EXPECT_EQ(rowText(now, k, 1), rowText(before, k, 1)) << k;
        }
    }
    EXPECT_EQ(refreshes, static_cast<int>(kLive / 4));
    EXPECT_GT(moves, 0);

    // Next is hidden on the last page; previous goes back to page 4.
    const auto& hiddenNext = dumps[dumps.size() - 2];
    EXPECT_EQ(hiddenNext["battle"]["pageNo"], 4);
    EXPECT_EQ(last["battle"]["pageNo"], 3);
    EXPECT_TRUE(labelShown(last, "4 / 5"));
    expectRows(last, hiddenNext, 3);
}

}  // namespace status_run_test
}  // namespace
