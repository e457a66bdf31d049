#include "app/state_dump.hpp"

#include "app/game_app.hpp"

nlohmann::json dumpState(const GameApp& a) {
    nlohmann::json s;
    s["init_kbn"] = a.init_kbn;
    s["win_width"] = a.win_width;
    s["win_height"] = a.win_height;
    s["screen_kind"] = a.screen_kind;
    s["field_y"] = a.field_y;
    s["se_vol"] = a.se_vol;
    s["bgm_vol"] = a.bgm_vol;
    s["goald"] = a.goald;
    s["goald_add"] = a.goald_add;
    s["seisan_lv"] = a.seisan_lv;
    s["hp_lv"] = a.hp_lv;
    s["power_lv"] = a.power_lv;
    s["hit_lv"] = a.hit_lv;
    s["ougi_lv"] = a.ougi_lv;
    s["goald_cnt"] = a.goald_cnt;
    s["unit_higai"] = a.unit_higai;
    s["zukan_enemy_kbn"] = a.zukan_enemy_kbn;
    s["skill_kbn"] = a.skill_kbn;
    s["item_kbn"] = a.item_kbn;
    s["jisseki_kbn"] = a.jisseki_kbn;
    s["maou_kbn"] = a.maou_kbn;
    s["maou_hp"] = a.maou_hp;
    s["maou_hp_max"] = a.maou_hp_max;
    s["show_enemy_kbn"] = a.show_enemy_kbn;
    s["ougi_cnt"] = a.ougi_cnt;
    s["ticket_cnt"] = a.ticket_cnt;
    s["ticket2_cnt"] = a.ticket2_cnt;
    s["all_seisan"] = a.all_seisan;
    s["max_battle_cnt"] = a.max_battle_cnt;
    s["enemy_del_cnt"] = a.enemy_del_cnt;
    s["time_attack_kbn"] = a.time_attack_kbn;
    s["ksk_cnt"] = a.ksk_cnt;
    s["first_mess_kbn"] = a.first_mess_kbn;
    s["takara_cnt"] = a.takara_cnt;
    s["last_ksk_time"] = a.last_ksk_time;
    s["end_time"] = a.end_time;
    s["save_ok"] = a.save_ok;
    s["twitter_time"] = a.twitter_time;
    s["line_time"] = a.line_time;
    s["login_time"] = a.login_time;
    s["time_attack_best"] = a.time_attack_best;
    s["resumed"] = a.resumed;
    s["tuti_time1"] = a.tuti_time1;
    s["tuti_time2"] = a.tuti_time2;
    s["ending_kbn"] = a.ending_kbn;
    s["kidou_cnt"] = a.kidou_cnt;
    s["review_kbn"] = a.review_kbn;
    s["next_time_attack_kbn"] = a.next_time_attack_kbn;
    return s;
}
