// Tests of the first-run store and of what a save writes, kept through the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/state_dump.hpp"
#include "data/tables.hpp"
#include "game_app_fixture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using Values = std::map<std::string, engine::Store::Value>;

// The keys whose values differ between two snapshots of the store (added, removed or changed).
std::set<std::string> changedKeys(const Values& before, const Values& after) {
    std::set<std::string> keys;
    for (const auto& [k, v] : after)
        if (auto it = before.find(k); it == before.end() || it->second != v) keys.insert(k);
    // The first pass walks only the later snapshot, so a key that has vanished needs this second
    // pass the other way round. A key changed in value is already in the set by then.
    for (const auto& [k, v] : before)
        if (!after.count(k)) keys.insert(k);
    return keys;
}

// Checks both sides of a first launch: what load() puts in the store, then what it leaves in the
// fields. The size check adds up to 493 keys, 474 numbered ones and 19 single ones, so a key added
// to the first-run values must be counted here too.
TEST_F(GameAppTest, FirstRunLoadWritesTheFirstRunValues) {
    app->load();
    const auto& v = store().values();
    // 4 coin and demon-lord keys, 60 levels, 12 casualties, 372 flags, 30 slots, 15 single keys.
    EXPECT_EQ(v.size(), 4u + 60 + 12 + 108 + 65 + 99 + 100 + 30 + 15);
    EXPECT_EQ(store().pendingCount(), 0u) << "the first-run values are flushed";
    EXPECT_FALSE(store().has("key_init_kbn"));
    EXPECT_FALSE(store().has("key_twitter_time"));
    EXPECT_FALSE(store().has("key_login_time"));
    // The store keeps 7 while the field below reads 8: load() counts the launch in memory only,
    // and the new number reaches the store with a later save.
    EXPECT_EQ(store().getInteger("key_kidou_cnt"), 7);
    EXPECT_EQ(store().getDouble("key_maou_hp"), 1'000'000.0);
    EXPECT_FLOAT_EQ(store().getFloat("key_se_vol"), 0.5f);
    EXPECT_FLOAT_EQ(store().getFloat("key_bgm_vol"), 0.25f);
    EXPECT_EQ(store().getInteger("key_last_ksk_time"), kStart);
    EXPECT_EQ(store().getInteger("key_end_time"), kStart);
    for (int i = 0; i < GameApp::kEnemySlots; ++i)
        EXPECT_EQ(store().getInteger("key_show_enemy_kbn_" + std::to_string(i)), -1) << i;
    for (int c = 0; c < tables::kClassCount; ++c) {
        // Only class 0 starts at level 1, in all five level families. Five families of twelve
        // classes are the 60 level keys counted above.
        const int level = c == 0 ? 1 : 0;
        for (const auto* family : {&key_seisan_lv, &key_hp_lv, &key_power_lv, &key_hit_lv, &key_ougi_lv})
            EXPECT_EQ(store().getInteger((*family)[c]), level) << (*family)[c];
    }

    EXPECT_EQ(app->kidou_cnt, 8);
    EXPECT_EQ(app->maou_hp, 1'000'000);
    EXPECT_EQ(app->maou_hp_max, 1'000'000);
    EXPECT_EQ(app->seisan_lv[0], 1);
    EXPECT_EQ(app->hp_lv[1], 0);
    EXPECT_EQ(app->show_enemy_kbn[29], -1);
    EXPECT_FALSE(app->resumed) << "a new player has no time away to be paid for";
    // The applied music volume is 0.125 although the stored one is 0.25, so the two must not be
    // expected to match. The effects volume is applied as stored.
    EXPECT_FLOAT_EQ(eng->audio().musicVolume(), 0.125f);
    EXPECT_FLOAT_EQ(eng->audio().effectsVolume(), 0.5f);
}

// The two values go straight into the store, past the fields, so the second load() can only get
// back to zero by writing the first-run values again.
TEST_F(GameAppTest, EveryConstructionOfANewPlayerResetsTheStore) {
    app->load();
    store().setInteger("key_ticket_cnt", 9);
    store().setDouble("key_goald", 500);
    app->load();
    EXPECT_EQ(store().getInteger("key_ticket_cnt"), 0);
    EXPECT_EQ(app->goald, 0);
}

// However a launch came to take a store with progress for a new player's, the first-run values
// go over it only once a copy of the file is kept.
TEST_F(GameAppTest, FirstRunValuesGoOverProgressOnlyAfterACopyIsKept) {
    support::ScratchDir dir;
    eng->setStore(std::make_unique<engine::Store>());
    ASSERT_TRUE(store().open(dir.path()));
    store().setDouble("key_goald", 500);
    store().setInteger("key_ticket_cnt", 9);
    // The copy is made from the file, so the old progress has to be on disk before load() runs.
    ASSERT_TRUE(store().flush());

    testing::internal::CaptureStderr();
    app->load();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().getDouble("key_goald"), 0);

    std::vector<std::string> copies;
    // A match at position 0 with the search limited to position 0 is a starts-with test; the rest
    // of the copy's name is left open.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("save.db.before-new-game-", 0) == 0)
            copies.push_back(entry.path().string());
    ASSERT_EQ(copies.size(), 1u) << err;
    // The message must name the full path of the copy and, by the newline count below, be exactly
    // one line.
    EXPECT_NE(err.find(copies[0]), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    // The store opens a folder, not a file, and the test's own folder already holds a save.db with
    // the new values. The copy therefore gets a folder of its own and the usual file name before
    // it is opened and read back.
    std::filesystem::create_directory(dir.file("kept"));
    std::filesystem::rename(copies[0], dir.file("kept/save.db"));
    engine::Store copy;
    ASSERT_TRUE(copy.open(dir.file("kept")));
    EXPECT_EQ(copy.getDouble("key_goald"), 500);
    EXPECT_EQ(copy.getInteger("key_ticket_cnt"), 9);
}

TEST_F(GameAppTest, SaveWritesNothingBeforeTheSceneOrForANewPlayer) {
    struct Case {
        bool saveOk;
        int initKbn;
    };
    // Each gate is tried closed alone, then both together, so either one must be enough to stop a
    // save.
    for (const Case c : {Case{false, 1}, Case{true, 0}, Case{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "save_ok " << c.saveOk << " init_kbn " << c.initKbn);
        app->load();
        const Values before = store().values();
        app->save_ok = c.saveOk;
        app->init_kbn = c.initKbn;
        // Coins, a volume and the clock all move, so a save that let even its volumes or its time
        // stamp through would show up as a changed key.
        app->goald = 12345;
        app->se_vol = 0.9f;
        advance(100);
        app->save();
        EXPECT_TRUE(changedKeys(before, store().values()).empty());
        // The first case leaves 1 here, and the next turn's load() has to meet a new player again.
        app->init_kbn = 0;
    }
}

TEST_F(GameAppTest, TimeAttackSaveWritesOnlyTheVolumes) {
    becomeReturningPlayer();
    app->save();
    // The full save comes before the switch to time attack, so the store holds an ordinary record
    // for the forced values to be compared with.
    app->time_attack_kbn = 1;
    app->load();
    EXPECT_EQ(app->power_lv[7], 10);
    EXPECT_EQ(app->maou_hp, 3'333'333'333);
    // The snapshot is taken after load(), so only what save() itself writes can count as a change.
    const Values before = store().values();
    app->se_vol = 0.75f;
    app->bgm_vol = 0.125f;
    advance(60);
    app->save();
    EXPECT_EQ(changedKeys(before, store().values()), (std::set<std::string>{"key_se_vol", "key_bgm_vol"}));
    EXPECT_FLOAT_EQ(store().getFloat("key_se_vol"), 0.75f);
    EXPECT_EQ(store().getInteger(key_power_lv[7]), 0) << "forced levels never reach the store";
}

TEST_F(GameAppTest, SaveWritesTheWholeRecord) {
    becomeReturningPlayer();
    // A fresh, empty store is put in only after the player is prepared, so every key found in it
    // later was written by this one save.
    eng->setStore(std::make_unique<engine::Store>());
    app->goald = 4'000'000'000'000;
    app->jisseki_kbn[99] = 1;
    // A decoy: if save() wrote the field, the last check would read 5 instead of the start time
    // plus 42 seconds.
    app->end_time = 5;
    advance(42);
    app->save();
    const auto& v = store().values();
    std::set<std::string> expected = {
        "key_goald",       "key_goald_add",     "key_maou_kbn",       "key_maou_hp",       "key_ticket_cnt",
        "key_ticket2_cnt", "key_all_seisan",    "key_max_battle_cnt", "key_enemy_del_cnt", "key_takara_cnt",
        "key_ougi_cnt",    "key_last_ksk_time", "key_ksk_cnt",        "key_end_time",      "key_twitter_time",
        "key_line_time",   "key_login_time",    "key_kidou_cnt",      "key_review_kbn",    "key_se_vol",
        "key_bgm_vol"};
    const std::pair<const char*, int> families[] = {
        {"key_seisan_lv_", 12},      {"key_hp_lv_", 12},       {"key_power_lv_", 12},
        {"key_hit_lv_", 12},         {"key_ougi_lv_", 12},     {"key_unit_higai_", 12},
        {"key_item_kbn_", 108},      {"key_skill_kbn_", 65},   {"key_zukan_enemy_kbn_", 99},
        {"key_show_enemy_kbn_", 30}, {"key_jisseki_kbn_", 100}};
    for (const auto& [prefix, n] : families)
        for (int i = 0; i < n; ++i) expected.insert(prefix + std::to_string(i));
    std::set<std::string> written;
    for (const auto& [k, value] : v) written.insert(k);
    EXPECT_EQ(written, expected);
    // 21 single keys and 474 numbered ones. A new saved field has to be added to the lists above
    // and to this number.
    EXPECT_EQ(written.size(), 495u);
    EXPECT_EQ(store().pendingCount(), 0u) << "the save ends with a flush";
    EXPECT_EQ(store().getDouble("key_goald"), 4e12);
    EXPECT_EQ(store().getInteger("key_jisseki_kbn_99"), 1);
    EXPECT_EQ(store().getInteger("key_end_time"), kStart + 42) << "the save stamps the clock, not the field";
}

TEST_F(GameAppTest, AReturningPlayersRecordSurvivesSaveAndLoadThroughTheFile) {
    support::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    eng->setStore(std::make_unique<engine::Store>());
    ASSERT_TRUE(store().open(dir.path()));
    becomeReturningPlayer();
    app->goald = 9'007'199'254'740'000;  // below 2^53: kept exactly by the double
    app->goald_add = 77'777;
    app->maou_kbn = 8;
    app->maou_hp = 77'777'777'777'000;
    // Most families get their own pattern over the classes, so swapped keys or shifted indexes
    // break the comparison. Class 3, for example, gets levels 4, 97, 6, 50 and 3, and 1000 * 3 + 7
    // = 3007 fallen.
    for (int c = 0; c < tables::kClassCount; ++c) {
        app->seisan_lv[c] = 1 + c;
        app->hp_lv[c] = 100 - c;
        app->power_lv[c] = 2 * c;
        app->hit_lv[c] = 50;
        app->ougi_lv[c] = 3;
        app->unit_higai[c] = 1000 * c + 7;
    }
    for (int i = 0; i < tables::kItemCount; ++i) app->item_kbn[i] = i % 3;
    for (int i = 0; i < tables::kSkillCount; ++i) app->skill_kbn[i] = i % 6;
    for (int i = 0; i < tables::kMonsterCount; ++i) app->zukan_enemy_kbn[i] = (i + 1) % 3;
    for (int i = 0; i < GameApp::kEnemySlots; ++i) app->show_enemy_kbn[i] = i % 2 ? -1 : 3 * i;
    for (int i = 0; i < tables::kTrophyCount; ++i) app->jisseki_kbn[i] = i % 2;
    app->ticket_cnt = 11;
    app->ticket2_cnt = 22;
    app->all_seisan = 123456.5f;
    app->max_battle_cnt = 999;
    app->enemy_del_cnt = 4321;
    app->takara_cnt = 17;
    app->ougi_cnt = 299;
    app->ksk_cnt = 3;
    // The later launch comes after January 2038; no charge is due then, so the load leaves the
    // charges as saved.
    constexpr std::int64_t kLater = 3'000'000'000;
    // 3'000'000'000 is above 2'147'483'647, so this time and the next would not come back from a
    // signed 32-bit value.
    app->last_ksk_time = kLater;
    app->twitter_time = kLater - 1;
    app->line_time = kStart - 86400;
    app->login_time = kStart - 60;
    app->kidou_cnt = 30;
    app->review_kbn = 1;
    app->se_vol = 0.3f;
    app->bgm_vol = 0.6f;
    // The same call follows the load further down, so both dumps are taken after the same
    // per-class step.
    for (int c = 0; c < tables::kClassCount; ++c) app->setGoaldCnt(c);
    app->save();
    nlohmann::json saved = dumpState(*app);

    // A later launch: a new engine on the same folder and a new application object.
    app.reset();
    eng = std::make_unique<engine::Engine>(kLater);
    eng->setStore(std::make_unique<engine::Store>());
    ASSERT_TRUE(store().open(dir.path()));
    app = std::make_unique<GameApp>();
    // With 0 here load() would take the player for a new one and put the first-run values over the
    // record. The zeroed maximum below shows that load() works it out again, since save() has no
    // key for it.
    app->init_kbn = 1;
    app->maou_hp_max = 0;
    app->load();
    for (int c = 0; c < tables::kClassCount; ++c) app->setGoaldCnt(c);
    nlohmann::json loaded = dumpState(*app);

    EXPECT_EQ(loaded["kidou_cnt"], 31) << "every load counts a launch";
    EXPECT_EQ(loaded["resumed"], true);
    EXPECT_EQ(loaded["maou_hp_max"], 77'777'777'777'777);
    // These fields may rightly differ between the two launches, so they leave both dumps.
    // Everything else in the dump must match, including fields added to it later.
    for (const char* notLoaded : {"kidou_cnt", "resumed", "save_ok", "maou_hp_max", "end_time", "init_kbn"}) {
        saved.erase(notLoaded);
        loaded.erase(notLoaded);
    }
    EXPECT_EQ(loaded, saved) << "saved:  " << saved.dump() << "\nloaded: " << loaded.dump();
}

}  // namespace
