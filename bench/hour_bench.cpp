// One game hour of a full field played headless, as every test, balance run and replay pays for
// it: every unit slot filled with all twelve classes in their attack cycles, 30 monsters, the
// last demon lord striking back. Reports seconds of wall time per game hour.
//
// `hour_bench --play DIR [LORD [MINUTES]]` plays the same hour once without timing it and writes a
// dump every five game minutes to DIR/hour.out, and the store to DIR/save.db: two builds that play
// the hour alike write the same bytes. LORD (0 to 8, default the last) is the demon lord the field
// faces, MINUTES (a multiple of five, default 60) how long it plays.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_entry.hpp"
#include "data/keys_table.hpp"
#include "data/table_sizes.hpp"
#include "engine/engine.hpp"
#include "engine/store.hpp"
#include "field/battle_field.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"
#include "support/full_field.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kClock = 1'700'000'000;
constexpr std::int64_t kFramesPerHour = 3600LL * HeadlessRunner::kFramesPerSecond;
constexpr std::int64_t kDumpEvery = 5LL * 60 * HeadlessRunner::kFramesPerSecond;
// Production, HP and hit levels at their top fill the field fastest; power 1 keeps the last demon
// lord (the one with most HP) alive through the hour.
constexpr int kTopLevel = 100;
constexpr int kLastMaou = tables::kMaouCount - 1;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr double kLastMaouHp = 77'777'777'777'777;
constexpr int kMonsterSlots = 30;
// Monster kinds 1..30 stand in the thirty slots.
constexpr int kFirstMonsterKind = 1;

void writeStore(const std::string& dir, int maou) {
    engine::Store store;
    store.open(dir);
    store.setInteger("key_init_kbn", 1);
    for (std::size_t c = 0; c < tables::kClassCount; ++c) {
        store.setInteger(key_seisan_lv[c], kTopLevel);
        store.setInteger(key_hp_lv[c], kTopLevel);
        store.setInteger(key_hit_lv[c], kTopLevel);
        store.setInteger(key_power_lv[c], 1);
        store.setInteger(key_ougi_lv[c], 1);
    }
    for (int i = 0; i < kMonsterSlots; ++i)
        store.setInteger("key_show_enemy_kbn_" + std::to_string(i), kFirstMonsterKind + i);
    store.setInteger("key_maou_kbn", maou);
    store.setDouble("key_maou_hp", kLastMaouHp);
    store.setDouble("key_goald", 1e12);
    store.setInteger("key_end_time", kClock);
    store.setInteger("key_last_ksk_time", kClock);
    store.setInteger("key_kidou_cnt", 7);
    store.flush();
}

// A launched game on a full field, with the headless runner that plays it.
struct FullFieldGame {
    std::string dir;
    std::unique_ptr<engine::Engine> engine;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessRunner> runner;

    explicit FullFieldGame(std::string dataDir, int maou = kLastMaou) : dir(std::move(dataDir)) {
        fs::create_directories(dir);
        writeStore(dir, maou);
        std::vector<std::string> words = {
            "quorvane", "--headless",      "--data", dir, "--seed", "1", "--clock", std::to_string(kClock),
            "--assets", QUORVANE_ASSET_DIR};
        std::vector<const char*> argv;
        for (const auto& w : words) argv.push_back(w.c_str());
        const OptionsResult options = parseOptions(static_cast<int>(argv.size()), argv.data());
        const Options& o = options.options;
        engine = std::make_unique<engine::Engine>(kClock);
        engine->assets().setRoot(o.assetsDir);
        engine->setDataDir(o.dataDir);
        auto store = std::make_unique<engine::Store>();
        store->open(o.dataDir);
        engine->setStore(std::move(store));
        engine->setClock(std::make_unique<engine::VirtualClock>(kClock));
        engine->director().setFrameSize(o.frame);
        launchGame(*engine, o);
        runner =
            std::make_unique<HeadlessRunner>(*engine, out, err, GameDumpHooks{dumpGameState, dumpBattle});
        if (runner->runLine("until-scene BattleScene 60", 1)) {
            std::cerr << "hour_bench: the battle did not start: " << err.str();
            std::exit(1);
        }
        BattleField* field = battle_entry::findField(engine->director().runningScene());
        if (field == nullptr) {
            std::cerr << "hour_bench: no battle field\n";
            std::exit(1);
        }
        // The demon lord's strikes would empty the field faster than production refills it.
        support::fillField(*field);
    }

    void play(std::int64_t frames) { runner->runLine("frames " + std::to_string(frames), 2); }
    std::string dump() {
        out.str("");
        runner->runLine("dump", 3);
        return out.str();
    }
};

void BM_Hour(benchmark::State& state) {
    const std::string dir =
        (fs::temp_directory_path() / ("quorvane-hour-" + std::to_string(::getpid()))).string();
    FullFieldGame game(dir);
    for (auto _ : state) game.play(kFramesPerHour);
    const BattleField* field = battle_entry::findField(game.engine->director().runningScene());
    state.counters["live_units"] = field ? field->units.battleCnt : -1;
    fs::remove_all(dir);
}

}  // namespace

// One hour is far longer than the least time a benchmark runs for: it runs once.
BENCHMARK(BM_Hour)->Name("ours:hour")->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--play") {
        const int maou = argc >= 4 ? std::atoi(argv[3]) : kLastMaou;
        const std::int64_t minutes = argc >= 5 ? std::atoll(argv[4]) : kMinutesPerHour;
        if (maou < 0 || maou > kLastMaou || minutes <= 0 || minutes % 5 != 0) {
            std::cerr << "hour_bench: --play DIR [LORD 0.." << kLastMaou << " [MINUTES, a multiple of 5]]\n";
            return 2;
        }
        FullFieldGame game(argv[2], maou);
        std::ofstream dumps(std::string(argv[2]) + "/hour.out");
        dumps << game.dump();
        const std::int64_t frames = kFramesPerHour / kMinutesPerHour * minutes;
        for (std::int64_t done = 0; done < frames; done += kDumpEvery) {
            game.play(kDumpEvery);
            dumps << game.dump();
        }
        game.runner->runLine("background", 4);
        std::cout.flush();
        std::_Exit(0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
