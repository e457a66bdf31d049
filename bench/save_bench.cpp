// GameApp::save of the whole record into a real SQLite store, as the 60-second periodic save and
// the background event do it, reported as time per save, beside one fsync'd write of the store's
// bytes (the least any durable save can cost); and the opening of such a store.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "save_setup.hpp"

namespace {

using bench::SaveSetup;
using bench::TempFolder;

// The usual periodic save: coins, demon-lord HP and the time stamp change, the rest is as before.
void BM_SaveAfterAQuietMinute(benchmark::State& state) {
    SaveSetup s;
    if (!s.ok) {
        state.SkipWithError("no store file");
        return;
    }
    for (auto _ : state) {
        s.app->goald += 1'000;
        s.app->maou_hp -= 1;
        s.eng.clock().advance(60);
        s.app->save();
    }
}
BENCHMARK(BM_SaveAfterAQuietMinute)->Unit(benchmark::kMillisecond);

// Every key of the record changed, as after a busy minute of play: the worst case of a save.
void changeEveryKey(GameApp& app, engine::Engine& eng, std::int64_t round) {
    app.goald += 1'000 + round;
    app.maou_hp -= 1;
    for (auto& v : app.seisan_lv) v = static_cast<std::int32_t>(round % 100);
    for (auto& v : app.hp_lv) v = static_cast<std::int32_t>((round + 1) % 100);
    for (auto& v : app.power_lv) v = static_cast<std::int32_t>((round + 2) % 100);
    for (auto& v : app.hit_lv) v = static_cast<std::int32_t>((round + 3) % 100);
    for (auto& v : app.ougi_lv) v = static_cast<std::int32_t>((round + 4) % 100);
    for (auto& v : app.unit_higai) v = static_cast<std::int32_t>(round);
    for (auto& v : app.item_kbn) v = static_cast<std::int32_t>(round % 3);
    for (auto& v : app.skill_kbn) v = static_cast<std::int32_t>(round % 6);
    for (auto& v : app.zukan_enemy_kbn) v = static_cast<std::int32_t>((round + 1) % 3);
    for (auto& v : app.show_enemy_kbn) v = static_cast<std::int32_t>(round % 99);
    for (auto& v : app.jisseki_kbn) v = static_cast<std::int32_t>(round % 2);
    app.ticket_cnt = app.ticket2_cnt = app.max_battle_cnt = app.enemy_del_cnt = app.takara_cnt =
        static_cast<std::int32_t>(round);
    app.all_seisan += 1;
    app.se_vol = app.bgm_vol = static_cast<float>(round % 10) / 10.0f;
    eng.clock().advance(60);
}

void BM_SaveWholeRecord(benchmark::State& state) {
    TempFolder folder;
    engine::Engine eng(1'700'000'000);
    eng.setStore(std::make_unique<engine::Store>());
    if (folder.path().empty() || !eng.store().open(folder.path())) {
        state.SkipWithError("no store file");
        return;
    }
    GameApp app;
    app.load();  // a new player's store on disk
    app.init_kbn = 1;
    app.save_ok = true;
    std::int64_t round = 0;
    for (auto _ : state) {
        changeEveryKey(app, eng, ++round);
        app.save();
    }
    state.counters["keys"] = static_cast<double>(eng.store().values().size());
    // Closed first: the last saves may still be in the write-ahead log beside the file.
    const std::string file = eng.store().path();
    eng.setStore(std::make_unique<engine::Store>());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveWholeRecord)->Name("ours:full_save")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes written flat: the store file as a full save leaves it, written over itself in one
// write and made durable with one fsync.
void BM_FlatWriteOfTheSaveBytes(benchmark::State& state) {
    TempFolder folder;
    std::string bytes;
    std::string storeFile;
    {
        engine::Engine eng(1'700'000'000);
        eng.setStore(std::make_unique<engine::Store>());
        if (folder.path().empty() || !eng.store().open(folder.path())) {
            state.SkipWithError("no store file");
            return;
        }
        GameApp app;
        app.load();
        app.init_kbn = 1;
        app.save_ok = true;
        changeEveryKey(app, eng, 1);
        app.save();
        storeFile = eng.store().path();
    }
    {
        // Read once the store is closed, which folds its write-ahead log into the file.
        std::ifstream in(storeFile, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string file = folder.path() + "/flat.bin";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || bytes.empty()) {
        state.SkipWithError("no flat file");
        return;
    }
    for (auto _ : state) {
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("the flat write failed");
            break;
        }
    }
    ::close(fd);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FlatWriteOfTheSaveBytes)
    ->Name("baseline:full_save")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening a returning player's whole store at launch: the full integrity check and the rolled-back
// write that proves the file can take saves are part of it.
void BM_OpenWholeStore(benchmark::State& state) {
    SaveSetup s;
    if (!s.ok) {
        state.SkipWithError("no store file");
        return;
    }
    s.app->save();
    for (auto _ : state) {
        engine::Store store;
        if (!store.open(s.folder.path())) {
            state.SkipWithError("the store did not open");
            return;
        }
        benchmark::DoNotOptimize(store.values().size());
    }
}
BENCHMARK(BM_OpenWholeStore)->Unit(benchmark::kMicrosecond);

}  // namespace
