#include <iostream>
#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "app/stored_values.hpp"
#include "battle/battle_scene.hpp"
#include "data/tables.hpp"
#include "engine/engine.hpp"

using stored_values::readFloat;
using stored_values::readInteger;
using stored_values::readIntegerOr;
using stored_values::readTruncated;

namespace {
constexpr float kFirstSeVol = 0.5f;
constexpr float kFirstBgmVol = 0.25f;
constexpr std::int64_t kFirstKidouCnt = 7;
constexpr std::int32_t kTimeAttackLevel = 10;
constexpr int kFlagMax = 2;    // bestiary and item flags: 0 none, 1 new, 2 viewed
constexpr int kTrophyMax = 1;  // trophies: 0 open, 1 earned
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kTimeMax = std::numeric_limits<std::int64_t>::max() / 2;

std::int32_t readInt32(const engine::Store& store, const std::string& key, std::int64_t lo, std::int64_t hi) {
    return static_cast<std::int32_t>(readInteger(store, key, lo, hi));
}
}  // namespace

void GameApp::writeFirstRunValues() {
    auto& store = engine::Engine::current().store();
    const std::int64_t now = engine::Engine::current().clock().now();
    store.setDouble("key_goald", 0);
    store.setDouble("key_goald_add", 0);
    store.setInteger("key_maou_kbn", 0);
    store.setDouble("key_maou_hp", static_cast<double>(maou_hp_max_kihon[0]));
    for (int c = 0; c < kClassCount; ++c) {
        const std::int64_t level = c == 0 ? 1 : 0;
        store.setInteger(key_seisan_lv[c], level);
        store.setInteger(key_hp_lv[c], level);
        store.setInteger(key_power_lv[c], level);
        store.setInteger(key_hit_lv[c], level);
        store.setInteger(key_ougi_lv[c], level);
        store.setInteger(numberedKey("key_unit_higai_", c), 0);
    }
    for (int i = 0; i < tables::kItemCount; ++i) store.setInteger(numberedKey("key_item_kbn_", i), 0);
    for (int i = 0; i < tables::kSkillCount; ++i) store.setInteger(numberedKey("key_skill_kbn_", i), 0);
    for (int i = 0; i < tables::kMonsterCount; ++i)
        store.setInteger(numberedKey("key_zukan_enemy_kbn_", i), 0);
    for (int i = 0; i < tables::kTrophyCount; ++i) store.setInteger(numberedKey("key_jisseki_kbn_", i), 0);
    for (int i = 0; i < kEnemySlots; ++i) store.setInteger(numberedKey("key_show_enemy_kbn_", i), -1);
    store.setInteger("key_ticket_cnt", 0);
    store.setInteger("key_ticket2_cnt", 0);
    store.setFloat("key_all_seisan", 0);
    store.setInteger("key_max_battle_cnt", 0);
    store.setInteger("key_enemy_del_cnt", 0);
    store.setInteger("key_takara_cnt", 0);
    store.setInteger("key_ougi_cnt", 0);
    store.setInteger("key_ksk_cnt", 0);
    store.setInteger("key_last_ksk_time", now);
    store.setInteger("key_end_time", now);
    store.setFloat("key_se_vol", kFirstSeVol);
    store.setFloat("key_bgm_vol", kFirstBgmVol);
    store.setInteger("key_time_attack_best", 0);
    store.setInteger("key_kidou_cnt", kFirstKidouCnt);
    store.setInteger("key_review_kbn", 0);
    store.flush();
}

void GameApp::loadMainState() {
    const auto& store = engine::Engine::current().store();
    goald = readTruncated(store, "key_goald", 0, kCoinCap, 0);
    goald_add = readTruncated(store, "key_goald_add", 0, kCoinCap, 0);
    maou_kbn = readInt32(store, "key_maou_kbn", 0, tables::kMaouCount - 1);
    maou_hp_max = maou_hp_max_kihon[maou_kbn];
    maou_hp = readTruncated(store, "key_maou_hp", 0, maou_hp_max, maou_hp_max);
    for (int c = 0; c < kClassCount; ++c) {
        seisan_lv[c] = readInt32(store, key_seisan_lv[c], 0, kLevelMax);
        hp_lv[c] = readInt32(store, key_hp_lv[c], 0, kLevelMax);
        power_lv[c] = readInt32(store, key_power_lv[c], 0, kLevelMax);
        hit_lv[c] = readInt32(store, key_hit_lv[c], 0, kLevelMax);
        ougi_lv[c] = readInt32(store, key_ougi_lv[c], 0, kLevelMax);
    }
    for (int c = 0; c < kClassCount; ++c)
        unit_higai[c] = readInt32(store, numberedKey("key_unit_higai_", c), 0, kInt32Max);
    for (int i = 0; i < tables::kItemCount; ++i)
        item_kbn[i] = readInt32(store, numberedKey("key_item_kbn_", i), 0, kFlagMax);
    for (int i = 0; i < tables::kSkillCount; ++i)
        skill_kbn[i] = readInt32(store, numberedKey("key_skill_kbn_", i), 0, tables::kSkillLevelMax);
    for (int i = 0; i < tables::kMonsterCount; ++i)
        zukan_enemy_kbn[i] = readInt32(store, numberedKey("key_zukan_enemy_kbn_", i), 0, kFlagMax);
    show_enemy_kbn.fill(-1);
    // An unknown monster kind leaves its slot empty rather than inventing a monster.
    for (int i = 0; i < kEnemySlots; ++i)
        show_enemy_kbn[i] = static_cast<std::int32_t>(
            readIntegerOr(store, numberedKey("key_show_enemy_kbn_", i), -1, tables::kMonsterCount - 1, -1));
    for (int i = 0; i < tables::kTrophyCount; ++i)
        jisseki_kbn[i] = readInt32(store, numberedKey("key_jisseki_kbn_", i), 0, kTrophyMax);
    ticket_cnt = readInt32(store, "key_ticket_cnt", 0, kInt32Max);
    ticket2_cnt = readInt32(store, "key_ticket2_cnt", 0, kInt32Max);
    all_seisan = readFloat(store, "key_all_seisan", 0.0f, std::numeric_limits<float>::max(), 0.0f);
    max_battle_cnt = readInt32(store, "key_max_battle_cnt", 0, kInt32Max);
    enemy_del_cnt = readInt32(store, "key_enemy_del_cnt", 0, kInt32Max);
    takara_cnt = readInt32(store, "key_takara_cnt", 0, kInt32Max);
    ougi_cnt = readInt32(store, "key_ougi_cnt", 0, kOugiMax);
    last_ksk_time = readInteger(store, "key_last_ksk_time", 0, kTimeMax);
    ksk_cnt = readInt32(store, "key_ksk_cnt", 0, kKskMax);
}

void GameApp::setTimeAttackState() {
    for (int c = 0; c < kClassCount; ++c) {
        seisan_lv[c] = hp_lv[c] = power_lv[c] = hit_lv[c] = ougi_lv[c] = kTimeAttackLevel;
        setGoaldCnt(c);
    }
    skill_kbn.fill(0);
    maou_hp = maou_hp_max = kTimeAttackMaouHp;
    goald = goald_add = 0;
    ougi_cnt = 0;
    zukan_enemy_kbn.fill(0);
    item_kbn.fill(0);
    jisseki_kbn.fill(0);
}

void GameApp::load(BattleScene* scene) {
    if (init_kbn == 0) writeFirstRunValues();
    const auto& store = engine::Engine::current().store();
    if (time_attack_kbn != 1) {
        loadMainState();
        if (init_kbn == 1) {
            keikaTime();
            if (scene != nullptr) {
                scene->showEnemy2();
                for (int c = 0; c < kClassCount; ++c)
                    if (seisan_lv[c] > 0) scene->setSeisanAct(c);
            }
        }
        twitter_time = readInteger(store, "key_twitter_time", 0, kTimeMax);
        line_time = readInteger(store, "key_line_time", 0, kTimeMax);
        login_time = readInteger(store, "key_login_time", 0, kTimeMax);
        // Raised by one below, so the stored count must leave room for it.
        kidou_cnt = readInt32(store, "key_kidou_cnt", 0, kInt32Max - 1) + 1;
        review_kbn = readInt32(store, "key_review_kbn", 0, 1);
    } else {
        setTimeAttackState();
    }
    time_attack_best = readInt32(store, "key_time_attack_best", 0, kInt32Max);
    se_vol = readFloat(store, "key_se_vol", 0.0f, 1.0f, kFirstSeVol);
    bgm_vol = readFloat(store, "key_bgm_vol", 0.0f, 1.0f, kFirstBgmVol);
    changeVol();
}
