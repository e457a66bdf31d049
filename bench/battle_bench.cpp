// The busiest battle frame's game logic: 1,000 units of all twelve classes in their attack
// cycles, their hits queued and shown as damage numbers, advanced one 1/60 s frame at a time.
// Reports microseconds of game logic per frame (nothing is drawn). The monsters' strikes and the
// demon lord's effects join this frame with their own parts. Every allocation through operator new
// is counted, so a frame that allocates shows it.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/engine.hpp"
#include "maou/attack_area.hpp"
#include "maou/attack_builder.hpp"
#include "maou/attack_loop.hpp"
#include "maou/unit_damage.hpp"
#include "monsters/monster_spawn.hpp"

namespace {
std::uint64_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Over-aligned types (a cycle's steps are laid out one per cache line) come through these.
void* operator new(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// GCC takes the free below for a mismatch with operator new, which this file itself maps to malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr double kFrame = 1.0 / 60.0;
// The last demon lord: far more HP than a long run of 1,000 units can take away.
constexpr int kMaouKbn = 8;
constexpr std::int64_t kMaouHp = 77'777'777'777'777;

struct FullField {
    engine::Engine engine{kClock};
    GameApp app;
    std::shared_ptr<BattleScene> battle;

    FullField() {
        engine.assets().setRoot(QUORVANE_ASSET_DIR);
        // As the window plays: the lists of sounds and calls only the headless dump reads stay off.
        engine.setRecording(false);
        engine.random().seed(1);
        auto& store = engine.store();
        store.setInteger("key_init_kbn", 1);
        store.setInteger("key_maou_kbn", kMaouKbn);
        store.setDouble("key_maou_hp", static_cast<double>(kMaouHp));
        for (int c = 0; c < BattleField::kClassCount; ++c) {
            const std::string n = std::to_string(c);
            for (const char* family :
                 {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
                store.setInteger(family + n, 1);
        }
        for (int i = 0; i < GameApp::kEnemySlots; ++i)
            store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
        store.setInteger("key_end_time", kClock);
        store.setInteger("key_last_ksk_time", kClock);
        app.init_kbn = 1;

        auto scene = BattleScene::createScene();
        engine.director().runWithScene(scene);
        battle = BattleScene::find(scene);
        // Only the units act: no production beyond the full pool, no monsters, no demon lord.
        for (auto& node : battle->seisanNode)
            if (node) node->stopAllActions();
        if (battle->enemySecNode) battle->enemySecNode->stopAllActions();
        if (battle->maouSprite) battle->maouSprite->stopAllActions();
        app.maou_hp = app.maou_hp_max = kMaouHp;
        for (int i = battle->units.battleCnt; i < UnitPool::kSlots; ++i)
            recruiting::addUnit(*battle, i % BattleField::kClassCount + 1);
        // Twenty seconds spread the cycles over all their phases.
        for (int f = 0; f < 20 * 60; ++f) frame();
    }

    void frame() {
        engine.clock().advance(kFrame);
        engine.director().frame(kFrame);
    }
};

// Allocations through operator new per frame, counted over the measured frames only.
class AllocationCount {
  public:
    explicit AllocationCount(benchmark::State& state) : state_(state) {}
    void start() { first_ = allocations; }
    void report() {
        const double frames = static_cast<double>(state_.iterations());
        state_.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocations - first_) / frames : 0;
    }

  private:
    benchmark::State& state_;
    std::uint64_t first_ = 0;
};

void BM_ThousandUnitsOneFrame(benchmark::State& state) {
    FullField field;
    AllocationCount count(state);
    count.start();
    for (auto _ : state) field.frame();
    count.report();
    state.counters["units"] = field.battle->units.battleCnt;
    state.counters["maou_hp"] = static_cast<double>(field.app.maou_hp);
}
BENCHMARK(BM_ThousandUnitsOneFrame)->Unit(benchmark::kMicrosecond);

// ---- monsters and the demon lord's effects on the full field ----

constexpr int kFrameRate = 60;
constexpr double kFramesPerHour = 3600.0 * kFrameRate;
// Far more than the effects and strikes of a long run take away, so the field stays full.
constexpr std::int32_t kUnitHp = 1'000'000'000;

// Thirty monsters standing and striking on their own periods.
void addStrikingMonsters(FullField& field) {
    auto& battle = *field.battle;
    battle.koukaEnemyMax = 20;  // room for all thirty
    for (int i = 0; i < MonsterSlots::kSlots; ++i) monster_spawn::showEnemy(battle);
}

// Fifty effects of the first demon lord's six kinds spread over the field, every slot busy. They
// are built to show long after the run ends: the benchmark tests them itself, all in one frame.
void addMaouEffects(FullField& field) {
    const maou_attack::Frames blow{.file = "e_attack_2.png", .cell = {240, 240}, .count = 5};
    auto& battle = *field.battle;
    field.app.maou_kbn = 0;
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) {
        const float x = 100 + 500 * maou_attack::r();
        const float y = 200 + 500 * maou_attack::r();
        maou_attack::addEffect(
            battle, {.kind = k % 6 + 1, .at = {x, y}, .showAt = 1e9, .frames = blow, .hits = {0.2}});
    }
}

void hitTestAllEffects(BattleScene& battle) {
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) maou_attack::checkEnemyAttack(battle, k);
}

int shownDamageNumbers(const BattleScene& battle) {
    int n = 0;
    for (int k = 0; k < DamageQueue::kSlots; ++k)
        n += battle.damages[k].label && battle.damages[k].label->isVisible();
    return n;
}

// Frames of the busiest field before it is measured: every cycle and number in flight, and the
// first autosave (60 s into play) behind it, where the store takes in each of its keys once.
constexpr int kSettleFrames = 42 * kFrameRate;

// The busiest field: 1,000 units in their cycles, 30 monsters striking, all 50 effects waiting to
// be hit-tested, and units that outlast every blow.
struct BusiestField : FullField {
    BusiestField() {
        addStrikingMonsters(*this);
        addMaouEffects(*this);
        for (int i = 0; i < UnitPool::kSlots; ++i) battle->units[i].hp = kUnitHp;
    }
};

void reportBusiestField(benchmark::State& state, const BattleScene& battle) {
    int monsters = 0;
    for (int i = 0; i < MonsterSlots::kSlots; ++i) monsters += battle.monsters[i].sprite != nullptr;
    int effects = 0;
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) effects += battle.maouAttacks.sprite(k) != nullptr;
    state.counters["units"] = battle.units.battleCnt;
    state.counters["monsters"] = monsters;
    state.counters["effects"] = effects;
    state.counters["damage_numbers"] = shownDamageNumbers(battle);
}

// The busiest frame's game logic: the frame, then all 50 effects hit-tested by the game.
void busiestFrame(benchmark::State& state) {
    BusiestField field;
    auto& battle = *field.battle;
    for (int f = 0; f < kSettleFrames; ++f) {
        field.frame();
        hitTestAllEffects(battle);
    }
    AllocationCount count(state);
    count.start();
    for (auto _ : state) {
        field.frame();
        hitTestAllEffects(battle);
    }
    count.report();
    reportBusiestField(state, battle);
}

// The same frame with the same hit tests done the plainest way: every unit's position copied into
// flat arrays once, every effect's box tested against all of them, the hits struck in slot order
// with their rolls. What the game's own hit tests are measured against.
class FlatHitTests {
  public:
    void run(BattleScene& battle) {
        auto& random = engine::Engine::current().random();
        for (int u = 0; u < UnitPool::kSlots; ++u) {
            const auto& sprite = battle.units[u].sprite;
            const engine::Vec2 at = sprite ? sprite->position() : engine::Vec2{NAN, NAN};
            x_[static_cast<std::size_t>(u)] = at.x;
            y_[static_cast<std::size_t>(u)] = at.y;
        }
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k) {
            const auto& effect = battle.maouAttacks.sprite(k);
            if (battle.maouAttacks.kind(k) < 1 || !effect) continue;
            const attack_area::Area area =
                attack_area::lookup(false, GameApp::instance().maou_kbn, battle.maouAttacks.kind(k));
            const engine::Vec2 c = effect->position();
            int count = 0;
            for (int u = 0; u < UnitPool::kSlots; ++u) {
                struck_[static_cast<std::size_t>(count)] = u;
                count += battle.units.isLive(u) &&
                         attack_area::inside(area, c.x, c.y, x_[static_cast<std::size_t>(u)],
                                             y_[static_cast<std::size_t>(u)]);
            }
            for (int i = 0; i < count; ++i)
                unit_damage::unitDamage(battle, struck_[static_cast<std::size_t>(i)],
                                        attack_area::roll(area.damage, random.uniform()));
        }
    }

  private:
    std::array<float, UnitPool::kSlots> x_{};
    std::array<float, UnitPool::kSlots> y_{};
    std::array<int, UnitPool::kSlots> struck_{};
};

void busiestFrameFlat(benchmark::State& state) {
    BusiestField field;
    auto& battle = *field.battle;
    FlatHitTests hitTests;
    for (int f = 0; f < kSettleFrames; ++f) {
        field.frame();
        hitTests.run(battle);
    }
    AllocationCount count(state);
    count.start();
    for (auto _ : state) {
        field.frame();
        hitTests.run(battle);
    }
    count.report();
    reportBusiestField(state, battle);
}

const bool kBusiestFrameRegistered = [] {
    benchmark::RegisterBenchmark("ours:busiest_frame", busiestFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("baseline:busiest_frame", busiestFrameFlat)->Unit(benchmark::kMicrosecond);
    return true;
}();

// Play as it runs: the first demon lord's own attack loop (its effects hit at their moments), the
// thirty monsters and the 1,000 units, averaged over minutes of frames. hour_s is a headless hour
// of such frames, in seconds.
void BM_FullFieldUnderAttack(benchmark::State& state) {
    FullField field;
    addStrikingMonsters(field);
    auto& battle = *field.battle;
    field.app.maou_kbn = 0;
    battle.startMaouAttack();
    for (int i = 0; i < UnitPool::kSlots; ++i) battle.units[i].hp = kUnitHp;
    AllocationCount count(state);
    count.start();
    for (auto _ : state) field.frame();
    count.report();
    state.counters["units"] = battle.units.battleCnt;
    state.counters["hour_s"] = benchmark::Counter(
        1.0 / kFramesPerHour, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullFieldUnderAttack)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
