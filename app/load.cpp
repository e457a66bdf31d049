#include <iostream>
#include <limits>

#include "app/coins.hpp"
#include "app/first_run_values.hpp"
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
constexpr std::int32_t kTimeAttackLevel = 10;
constexpr int kFlagMax = 2;    // bestiary and item flags: 0 none, 1 new, 2 viewed
constexpr int kTrophyMax = 1;  // trophies: 0 open, 1 earned
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kTimeMax = engine::Clock::kLatest;

std::int32_t readInt32(const engine::Store& store, const std::string& key, std::int64_t lo, std::int64_t hi) {
    return static_cast<std::int32_t>(readInteger(store, key, lo, hi));
}
}  // namespace

// Never over a returning player's progress without a copy of it: should a launch ever take such a
// store for a new player's, the copy keeps the player's game.
void GameApp::writeFirstRunValues() {
    auto& eng = engine::Engine::current();
    auto& store = eng.store();
    if (const std::string progress = first_run::progressKey(store); !progress.empty()) {
        const auto copy = store.copyAside("before-new-game");
        if (!copy) {
            std::cerr << "quorvane: the store holds progress (" << progress
                      << ") and no copy of it could be made; it is not started afresh\n";
            return;
        }
        if (!copy->empty())
            std::cerr << "quorvane: the store holds progress (" << progress
                      << ") but the game starts as new; kept a copy at " << *copy << "\n";
    }
    first_run::write(store, eng.clock().now());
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
        twitter_time = readInteger(store, "key_twitter_time", 0, kTimeMax);
        line_time = readInteger(store, "key_line_time", 0, kTimeMax);
        login_time = readInteger(store, "key_login_time", 0, kTimeMax);
        repairFutureTimes();
        if (init_kbn == 1) {
            keikaTime();
            if (scene != nullptr) {
                scene->showEnemy2();
                for (int c = 0; c < kClassCount; ++c)
                    if (seisan_lv[c] > 0) scene->setSeisanAct(c);
            }
        }
        // The game saves the count up to the largest int32 and stops there.
        kidou_cnt = readInt32(store, "key_kidou_cnt", 0, kInt32Max);
        if (kidou_cnt < kInt32Max) kidou_cnt += 1;
        review_kbn = readInt32(store, "key_review_kbn", 0, 1);
    } else {
        setTimeAttackState();
    }
    time_attack_best = readInt32(store, "key_time_attack_best", 0, kInt32Max);
    se_vol = readFloat(store, "key_se_vol", 0.0f, 1.0f, kFirstSeVol);
    bgm_vol = readFloat(store, "key_bgm_vol", 0.0f, 1.0f, kFirstBgmVol);
    changeVol();
}
