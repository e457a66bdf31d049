#pragma once
// GameApp: the game state record, launch configuration and the application's lifecycle.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/table_sizes.hpp"
#include "engine/director.hpp"
#include "engine/geometry.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "services/settings.hpp"

namespace record_table {
struct Row;
enum class Load;
}  // namespace record_table

// How the program wants the game started: a fixed random seed (else the clock seeds it), the
// deployment settings file, and the scene the launch runs first (the splash, in the program).
struct LaunchConfig {
    std::optional<std::int64_t> seed;
    std::string settingsFile;
    std::function<engine::ScenePtr()> firstScene;
};

// The application object: launch, lifecycle events and the one game state record, which every
// part of the game reads and writes directly. One per process; a test may build its own, which
// becomes the current one until it is destroyed.
//
// Error policy: values read from the store are brought into the range the game itself produces,
// with one line on standard error per corrected key; nothing here throws or aborts.
class GameApp : public engine::ApplicationDelegate {
  public:
    static constexpr int kClassCount = tables::kClassCount;
    static constexpr int kEnemySlots = 30;
    static constexpr int kOugiMax = 300;
    static constexpr int kKskMax = 5;
    static constexpr int kLevelMax = 100;
    static constexpr std::int64_t kTimeAttackMaouHp = 3'333'333'333;
    static constexpr int kFieldY = 480;
    static constexpr int kScreenKind = 9;

    GameApp();
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    static GameApp& instance();
    static bool exists();

    // Before launch: the seed and the settings file.
    void configure(const LaunchConfig& config);
    const Settings& settings() const { return settings_; }

    // ---- lifecycle ----
    void applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // ---- persistence ----
    // The load step of the battle scene's construction. True when the scene must put back the
    // saved monsters and start the production timers of the unlocked classes (a returning player
    // in the main mode).
    bool load();
    void save();

    // ---- rules ----
    void setGoaldCnt(int unit);
    void keikaTime();
    bool isOneDayCourse(std::int64_t t) const;

    // ---- helpers for every scene ----
    // Inclusive centre-and-size hit test.
    static bool checkPos(engine::Vec2 centre, engine::Size size, engine::Vec2 p);
    // The same with the rectangle's origin taken as the centre.
    static bool checkPos(const engine::Rect& r, engine::Vec2 p);
    engine::SpritePtr setSp(const std::string& file, engine::Vec2 pos, int z, engine::Node* layer);
    engine::SpritePtr setSp(const std::string& file, engine::Vec2 pos, const engine::Rect& cutOut, int z,
                            engine::Node* layer);
    // Cut-out given before the position.
    engine::SpritePtr setSp(const std::string& file, const engine::Rect& cutOut, engine::Vec2 pos, int z,
                            engine::Node* layer);
    engine::LabelPtr setLbl(const std::string& text, engine::Vec2 pos, float size, engine::Color3 colour,
                            int z, engine::Node* layer);
    void changeVol();
    void showAppc();
    void showGameCenter();

    // ---- accessors (by index, unchecked: the caller keeps it in range) ----
    std::int32_t getUnitSeisanLv(int i) const { return seisan_lv[i]; }
    void setUnitSeisanLv(int i, std::int32_t v) { seisan_lv[i] = v; }
    std::int32_t getUnitHpLv(int i) const { return hp_lv[i]; }
    void setUnitHpLv(int i, std::int32_t v) { hp_lv[i] = v; }
    std::int32_t getUnitPowerLv(int i) const { return power_lv[i]; }
    void setUnitPowerLv(int i, std::int32_t v) { power_lv[i] = v; }
    std::int32_t getUnitHitLv(int i) const { return hit_lv[i]; }
    void setUnitHitLv(int i, std::int32_t v) { hit_lv[i] = v; }
    std::int32_t getUnitOugiLv(int i) const { return ougi_lv[i]; }
    void setUnitOugiLv(int i, std::int32_t v) { ougi_lv[i] = v; }
    std::int32_t getUnitHigai(int i) const { return unit_higai[i]; }
    void setUnitHigai(int i, std::int32_t v) { unit_higai[i] = v; }
    std::int32_t getSkillKbn(int i) const { return skill_kbn[i]; }
    void setSkillKbn(int i, std::int32_t v) { skill_kbn[i] = v; }
    std::int32_t getZukanEnemyKbn(int i) const { return zukan_enemy_kbn[i]; }
    void setZukanEnemyKbn(int i, std::int32_t v) { zukan_enemy_kbn[i] = v; }
    std::int32_t getEnemyKbn(int i) const { return show_enemy_kbn[i]; }
    void setEnemyKbn(int i, std::int32_t v) { show_enemy_kbn[i] = v; }
    std::int32_t getItemKbn(int i) const { return item_kbn[i]; }
    void setItemKbn(int i, std::int32_t v) { item_kbn[i] = v; }
    std::int32_t getJissekiKbn(int i) const { return jisseki_kbn[i]; }
    void setJissekiKbn(int i, std::int32_t v) { jisseki_kbn[i] = v; }
    std::int64_t getGoaldCnt(int i) const { return goald_cnt[i]; }

    // ---- the game state record ----
    std::int32_t init_kbn = 0;
    std::int32_t win_width = 640;
    std::int32_t win_height = 1136;
    std::int32_t screen_kind = kScreenKind;
    std::int32_t field_y = kFieldY;
    float se_vol = 0.5f;
    float bgm_vol = 0.25f;
    std::int64_t goald = 0;
    std::int64_t goald_add = 0;
    std::array<std::int32_t, kClassCount> seisan_lv{};
    std::array<std::int32_t, kClassCount> hp_lv{};
    std::array<std::int32_t, kClassCount> power_lv{};
    std::array<std::int32_t, kClassCount> hit_lv{};
    std::array<std::int32_t, kClassCount> ougi_lv{};
    std::array<std::int64_t, kClassCount> goald_cnt{};
    std::array<std::int32_t, kClassCount> unit_higai{};
    std::array<std::int32_t, tables::kMonsterCount> zukan_enemy_kbn{};
    std::array<std::int32_t, tables::kSkillCount> skill_kbn{};
    std::array<std::int32_t, tables::kItemCount> item_kbn{};
    std::array<std::int32_t, tables::kTrophyCount> jisseki_kbn{};
    std::int32_t maou_kbn = 0;
    std::int64_t maou_hp = 0;
    std::int64_t maou_hp_max = 0;
    std::array<std::int32_t, kEnemySlots> show_enemy_kbn{};
    std::int32_t ougi_cnt = 0;
    std::int32_t ticket_cnt = 0;
    std::int32_t ticket2_cnt = 0;
    float all_seisan = 0;
    std::int32_t max_battle_cnt = 0;
    std::int32_t enemy_del_cnt = 0;
    std::int32_t time_attack_kbn = 0;
    std::int32_t ksk_cnt = 0;
    std::int32_t first_mess_kbn = 0;
    std::int32_t takara_cnt = 0;
    std::int64_t last_ksk_time = 0;
    std::int64_t end_time = 0;
    bool save_ok = false;
    std::int64_t twitter_time = 0;
    std::int64_t line_time = 0;
    std::int64_t login_time = 0;
    std::int32_t time_attack_best = 0;
    bool resumed = false;
    std::int32_t tuti_time1 = 0;
    std::int32_t tuti_time2 = 0;
    bool ending_kbn = false;
    std::int32_t kidou_cnt = 0;
    std::int32_t review_kbn = 0;
    std::int32_t next_time_attack_kbn = 0;

  private:
    std::int32_t launchInitKbn();
    void writeFirstRunValues();
    void loadRows(record_table::Load which);
    void readEntry(const record_table::Row& row, int i);
    void setTimeAttackState();
    void repairFutureTimes();

    LaunchConfig config_;
    Settings settings_;
    GameApp* previous_ = nullptr;
};
