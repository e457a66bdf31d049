#include "app/first_run_values.hpp"

#include <string_view>

#include "app/game_app.hpp"
#include "data/keys_table.hpp"
#include "data/table_sizes.hpp"
#include "data/units_table.hpp"

namespace first_run {

namespace {
constexpr float kFirstSeVol = 0.5f;
constexpr float kFirstBgmVol = 0.25f;
constexpr std::int64_t kFirstKidouCnt = 7;

// Keys no first run writes, whose every value above 0 comes from play.
constexpr const char* kStampsOfPlay[] = {"key_twitter_time", "key_line_time", "key_login_time"};
// First-run keys that say nothing about progress.
constexpr std::string_view kNotProgress[] = {"key_last_ksk_time", "key_end_time", "key_se_vol",
                                             "key_bgm_vol"};
// Lower than at the start is progress here: damage dealt.
constexpr std::string_view kFallsWithPlay = "key_maou_hp";

double asDouble(const engine::Store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
}

void numbered(std::vector<Entry>& out, const char* prefix, int count, std::int64_t value) {
    for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(i), value});
}
}  // namespace

std::vector<Entry> values(std::int64_t now) {
    std::vector<Entry> out;
    out.push_back({"key_goald", 0.0});
    out.push_back({"key_goald_add", 0.0});
    out.push_back({"key_maou_kbn", std::int64_t{0}});
    out.push_back({"key_maou_hp", static_cast<double>(maou_hp_max_kihon[0])});
    for (int c = 0; c < GameApp::kClassCount; ++c) {
        const std::int64_t level = c == 0 ? 1 : 0;
        for (const auto* family : {&key_seisan_lv, &key_hp_lv, &key_power_lv, &key_hit_lv, &key_ougi_lv})
            out.push_back({(*family)[c], level});
    }
    numbered(out, "key_unit_higai_", GameApp::kClassCount, 0);
    numbered(out, "key_item_kbn_", tables::kItemCount, 0);
    numbered(out, "key_skill_kbn_", tables::kSkillCount, 0);
    numbered(out, "key_zukan_enemy_kbn_", tables::kMonsterCount, 0);
    numbered(out, "key_jisseki_kbn_", tables::kTrophyCount, 0);
    numbered(out, "key_show_enemy_kbn_", GameApp::kEnemySlots, -1);
    for (const char* key : {"key_ticket_cnt", "key_ticket2_cnt"}) out.push_back({key, std::int64_t{0}});
    out.push_back({"key_all_seisan", 0.0, true});
    for (const char* key :
         {"key_max_battle_cnt", "key_enemy_del_cnt", "key_takara_cnt", "key_ougi_cnt", "key_ksk_cnt"})
        out.push_back({key, std::int64_t{0}});
    out.push_back({"key_last_ksk_time", now});
    out.push_back({"key_end_time", now});
    out.push_back({"key_se_vol", static_cast<double>(kFirstSeVol), true});
    out.push_back({"key_bgm_vol", static_cast<double>(kFirstBgmVol), true});
    out.push_back({"key_time_attack_best", std::int64_t{0}});
    out.push_back({"key_kidou_cnt", kFirstKidouCnt});
    out.push_back({"key_review_kbn", std::int64_t{0}});
    return out;
}

void write(engine::Store& store, std::int64_t now) {
    for (const auto& entry : values(now)) {
        if (const auto* i = std::get_if<std::int64_t>(&entry.value))
            store.setInteger(entry.key, *i);
        else if (entry.asFloat)
            store.setFloat(entry.key, static_cast<float>(std::get<double>(entry.value)));
        else
            store.setDouble(entry.key, std::get<double>(entry.value));
    }
    store.flush();
}

std::string progressKey(const engine::Store& store) {
    for (const auto& entry : values(0)) {
        if (!store.has(entry.key)) continue;
        bool skip = false;
        for (const auto key : kNotProgress) skip = skip || entry.key == key;
        if (skip) continue;
        const double stored = store.getDouble(entry.key);
        const double first = asDouble(entry.value);
        if (entry.key == kFallsWithPlay ? stored < first : stored > first) return entry.key;
    }
    for (const char* key : kStampsOfPlay)
        if (store.getInteger(key) > 0) return key;
    return "";
}

}  // namespace first_run
