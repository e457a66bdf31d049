// Coming back to the game: the review request, the pay for the time away, new monsters, the daily
// login bonus and the notice that tells the player.

#include "battle/return_to_game.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "app/stored_values.hpp"
#include "battle/battle_scene.hpp"
#include "battle/offline_earnings.hpp"
#include "engine/engine.hpp"
#include "menus/screen_states.hpp"
#include "monsters/monster_spawn.hpp"
#include "units/recruiting.hpp"

namespace {

constexpr std::int32_t kReviewEvery = 11;
constexpr std::int32_t kLoginTickets = 5;

offline_earnings::Input earningsInput(const BattleScene& scene, std::int64_t away) {
    const auto& app = GameApp::instance();
    offline_earnings::Input in;
    in.away = away;
    for (int c = 0; c < BattleScene::kClassCount; ++c) {
        auto& producer = in.classes[static_cast<std::size_t>(c)];
        producer.unlocked = app.seisan_lv[c] >= 1;
        producer.period = recruiting::getSeisan(scene, c);
        producer.coinsPerFall = app.getGoaldCnt(c);
    }
    in.koukaGoald = scene.koukaGoald;
    in.koukaFall0 = scene.kouka[0][4];
    in.koukaTakara = scene.koukaTakara;
    in.koukaOffline = scene.koukaOffline;
    in.koukaEnemyMax = scene.koukaEnemyMax;
    for (int i = 0; i < BattleScene::kEnemySlots; ++i)
        if (scene.monsters.kind(i) >= 0) ++in.occupied;
    return in;
}

// The time of the last save, as the store holds it: the pay counts from there.
std::int64_t lastSaveTime() {
    const auto& store = engine::Engine::current().store();
    if (!store.has("key_end_time"))
        std::cerr << "quorvane: no saved key_end_time; the time away is paid up to its cap\n";
    return stored_values::readInteger(store, "key_end_time", engine::Clock::kEarliest,
                                      engine::Clock::kLatest);
}

std::string monstersLine(int monsters) {
    std::string line = " 新的怪兽";
    line += std::to_string(monsters);
    line += "出现了";
    return line;
}

}  // namespace

void return_to_game::returnToGame(BattleScene& scene) {
    auto& app = GameApp::instance();
    // A flag left over from the normal battle waits for it: the race pays nothing for time away,
    // and a share in progress holds the field as it stands.
    if (scene.timeAttack || scene.snsBusy) return;

    if (scene.gameButton) scene.gameButton->setVisible(true);
    if (app.kidou_cnt % kReviewEvery == 0 && app.review_kbn == 0 && scene.modalKbn == screen_state::field) {
        scene.hideAlert();
        scene.showAlert();
    }

    app.resumed = false;
    // Charges refilled for the time away show now rather than at the next minute tick.
    int shown = 0;
    for (const auto& icon : scene.kskIcon) shown += icon && icon->isVisible();
    if (!scene.kskRun && shown < app.ksk_cnt) scene.showKsk();
    app.end_time = lastSaveTime();
    const std::int64_t now = engine::Engine::current().clock().now();
    const std::int64_t away = now - app.end_time;
    // Back within the same second, or a clock set back before the last save: nothing is due.
    if (away < 1) return;

    const offline_earnings::Result pay = offline_earnings::earn(earningsInput(scene, away));
    app.goald_add = addCoins(app.goald_add, pay.coins);
    for (int i = 0; i < pay.monsters; ++i) monster_spawn::showEnemy(scene);

    if (app.isOneDayCourse(app.login_time)) {
        app.login_time = now;
        app.ticket2_cnt = app.ticket2_cnt > std::numeric_limits<std::int32_t>::max() - kLoginTickets
                              ? std::numeric_limits<std::int32_t>::max()
                              : app.ticket2_cnt + kLoginTickets;
        scene.showCommonMess(" 特别交换券5枚入手 ", " 硬币入手 ", monstersLine(pay.monsters));
    } else {
        std::string coins = " 硬币";
        coins += BattleScene::setCanma(pay.coins);
        coins += " 枚 ";
        scene.showCommonMess(coins, " 入手 ", monstersLine(pay.monsters));
    }
}
