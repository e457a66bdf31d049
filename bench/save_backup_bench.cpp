// The save's backups: the cost of one backup of a whole store, and a save when none is due (which
// must cost what a save cost before there were backups).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_app.hpp"
#include "app/save_backups.hpp"
#include "engine/engine.hpp"
#include "engine/store_backup.hpp"
#include "save_setup.hpp"

namespace {

using bench::SaveSetup;

// A store on disk holding a whole record (a new player's save), and an application ready to save.
struct SavedSetup : SaveSetup {
    SavedSetup() { app->save(); }
};

// One backup as a due save makes it: the online copy, its integrity check, the rename, the rotation.
void BM_BackupOfAWholeStore(benchmark::State& state) {
    SavedSetup s;
    if (!s.ok) {
        state.SkipWithError("no store file");
        return;
    }
    const std::string folder = engine::store_backup::folderFor(s.eng.store().path());
    std::int64_t now = 1'700'000'000;
    for (auto _ : state) {
        std::string why;
        now += save_backups::kIntervalSeconds;
        if (!engine::store_backup::make(s.eng.store().path(), folder, now, save_backups::kKept, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["keys"] = static_cast<double>(s.eng.store().values().size());
}
BENCHMARK(BM_BackupOfAWholeStore)->Unit(benchmark::kMillisecond);

// The usual save between backups: coins and demon-lord HP change, no backup is due.
void BM_SaveWithNoBackupDue(benchmark::State& state) {
    SavedSetup s;
    if (!s.ok) {
        state.SkipWithError("no store file");
        return;
    }
    for (auto _ : state) {
        s.app->goald += 1'000;
        s.app->maou_hp -= 1;
        s.app->save();
    }
}
BENCHMARK(BM_SaveWithNoBackupDue)->Unit(benchmark::kMillisecond);

// What a save adds when no backup is due: the look at the schedule alone.
void BM_ScheduleLookWithNoBackupDue(benchmark::State& state) {
    SavedSetup s;
    if (!s.ok) {
        state.SkipWithError("no store file");
        return;
    }
    const std::int64_t now = s.eng.clock().now();
    for (auto _ : state) save_backups::afterSave(s.eng.store(), now);
}
BENCHMARK(BM_ScheduleLookWithNoBackupDue)->Unit(benchmark::kMicrosecond);

}  // namespace
