#include "app/game_app.hpp"
#include "data/tables.hpp"
#include "engine/engine.hpp"

void GameApp::save() {
    if (!save_ok || init_kbn < 1) return;
    auto& eng = engine::Engine::current();
    auto& store = eng.store();
    if (time_attack_kbn == 1) {
        store.setFloat("key_se_vol", se_vol);
        store.setFloat("key_bgm_vol", bgm_vol);
        store.flush();
        return;
    }
    store.setDouble("key_goald", static_cast<double>(goald));
    store.setDouble("key_goald_add", static_cast<double>(goald_add));
    store.setInteger("key_maou_kbn", maou_kbn);
    store.setDouble("key_maou_hp", static_cast<double>(maou_hp));
    for (int c = 0; c < kClassCount; ++c) {
        store.setInteger(key_seisan_lv[c], seisan_lv[c]);
        store.setInteger(key_hp_lv[c], hp_lv[c]);
        store.setInteger(key_power_lv[c], power_lv[c]);
        store.setInteger(key_hit_lv[c], hit_lv[c]);
        store.setInteger(key_ougi_lv[c], ougi_lv[c]);
    }
    for (int c = 0; c < kClassCount; ++c) store.setInteger(numberedKey("key_unit_higai_", c), unit_higai[c]);
    for (int i = 0; i < tables::kItemCount; ++i)
        store.setInteger(numberedKey("key_item_kbn_", i), item_kbn[i]);
    for (int i = 0; i < tables::kSkillCount; ++i)
        store.setInteger(numberedKey("key_skill_kbn_", i), skill_kbn[i]);
    for (int i = 0; i < tables::kMonsterCount; ++i)
        store.setInteger(numberedKey("key_zukan_enemy_kbn_", i), zukan_enemy_kbn[i]);
    for (int i = 0; i < kEnemySlots; ++i)
        store.setInteger(numberedKey("key_show_enemy_kbn_", i), show_enemy_kbn[i]);
    for (int i = 0; i < tables::kTrophyCount; ++i)
        store.setInteger(numberedKey("key_jisseki_kbn_", i), jisseki_kbn[i]);
    store.setInteger("key_ticket_cnt", ticket_cnt);
    store.setInteger("key_ticket2_cnt", ticket2_cnt);
    store.setFloat("key_all_seisan", all_seisan);
    store.setInteger("key_max_battle_cnt", max_battle_cnt);
    store.setInteger("key_enemy_del_cnt", enemy_del_cnt);
    store.setInteger("key_takara_cnt", takara_cnt);
    store.setInteger("key_ougi_cnt", ougi_cnt);
    store.setInteger("key_last_ksk_time", last_ksk_time);
    store.setInteger("key_ksk_cnt", ksk_cnt);
    store.setInteger("key_end_time", eng.clock().now());
    store.setInteger("key_twitter_time", twitter_time);
    store.setInteger("key_line_time", line_time);
    store.setInteger("key_login_time", login_time);
    store.setInteger("key_kidou_cnt", kidou_cnt);
    store.setInteger("key_review_kbn", review_kbn);
    store.setFloat("key_se_vol", se_vol);
    store.setFloat("key_bgm_vol", bgm_vol);
    store.flush();
}
