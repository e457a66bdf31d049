// The load step of the battle scene's construction: the record from the store, or a new player's
// first-run store; and the fixed army of time attack.

#include <iostream>
#include <optional>

#include "app/first_run_values.hpp"
#include "app/game_app.hpp"
#include "app/record_table.hpp"
#include "app/stored_entry.hpp"
#include "data/tables.hpp"
#include "engine/engine.hpp"

namespace {
constexpr std::int32_t kTimeAttackLevel = 10;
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

// Entry i of the row from the store, brought into the game's range (one line on standard error
// for each value changed).
void GameApp::readEntry(const record_table::Row& row, int i) {
    using record_table::Clamp;
    if (row.clamp == Clamp::lordHp) maou_hp_max = maou_hp_max_kihon[maou_kbn];
    std::optional<engine::Store::Value> value =
        stored_entry::read(engine::Engine::current().store(), row, i, maou_hp_max);
    if (!value) return;
    if (row.clamp == Clamp::launchCount) {
        // The game saves the count up to its largest value and stops there.
        const std::int64_t launches = std::get<std::int64_t>(*value);
        value = launches < row.hi ? launches + 1 : launches;
    }
    row.set(*this, i, *value);
}

void GameApp::loadRows(record_table::Load which) {
    record_table::forEachEntry([which](const record_table::Row& row) { return row.load == which; },
                               [this](const record_table::Row& row, int i) { readEntry(row, i); });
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
    // No monster stands in the race; the main game's are kept in the store.
    show_enemy_kbn.fill(-1);
}

bool GameApp::load() {
    using record_table::Load;
    if (init_kbn == 0) writeFirstRunValues();
    bool restoreField = false;
    if (time_attack_kbn != 1) {
        loadRows(Load::mainState);
        repairFutureTimes();
        if (init_kbn == 1) {
            keikaTime();
            restoreField = true;
        }
    } else {
        setTimeAttackState();
    }
    loadRows(Load::always);
    changeVol();
    return restoreField;
}
