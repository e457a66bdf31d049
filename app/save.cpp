// GameApp::save: the record into the store, row by row of the record table.

#include "app/game_app.hpp"
#include "app/record_table.hpp"
#include "app/save_backups.hpp"
#include "engine/engine.hpp"

void GameApp::save() {
    if (!save_ok || init_kbn < 1) return;
    using namespace record_table;
    auto& eng = engine::Engine::current();
    auto& store = eng.store();
    const std::int64_t now = eng.clock().now();
    // In time attack the main state is not the player's: only what both modes share is written.
    const bool mainToo = time_attack_kbn != 1;
    forEachEntry(
        [&](const Row& row) { return row.save != Save::none && (mainToo || row.load == Load::always); },
        [&](const Row& row, int i) {
            write(store, row, i, row.save == Save::now ? engine::Store::Value{now} : row.get(*this, i));
        });
    if (store.flush()) save_backups::afterSave(store, now);
}
