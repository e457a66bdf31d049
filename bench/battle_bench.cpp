// The busiest battle frame's game logic: 1,000 units of all twelve classes in their attack
// cycles, their hits queued and shown as damage numbers, advanced one 1/60 s frame at a time.
// Reports microseconds of game logic per frame (nothing is drawn). The monsters' strikes and the
// demon lord's effects join this frame with their own parts.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/engine.hpp"
#include "maou/attack_builder.hpp"
#include "maou/attack_loop.hpp"
#include "monsters/monster_spawn.hpp"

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

void BM_ThousandUnitsOneFrame(benchmark::State& state) {
    FullField field;
    for (auto _ : state) field.frame();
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

// The busiest frame: 1,000 units in their cycles, 30 monsters striking, all 50 effects hit-tested
// against every unit, and the damage numbers all in flight. hour_s is a headless hour of such
// frames, in seconds.
void BM_BusiestFrame(benchmark::State& state) {
    FullField field;
    addStrikingMonsters(field);
    addMaouEffects(field);
    auto& battle = *field.battle;
    for (int i = 0; i < UnitPool::kSlots; ++i) battle.units[i].hp = kUnitHp;
    for (int f = 0; f < 2 * kFrameRate; ++f) {
        field.frame();
        hitTestAllEffects(battle);
    }
    for (auto _ : state) {
        field.frame();
        hitTestAllEffects(battle);
    }
    int monsters = 0;
    for (int i = 0; i < MonsterSlots::kSlots; ++i) monsters += battle.monsters[i].sprite != nullptr;
    int effects = 0;
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) effects += battle.maouAttacks.sprite(k) != nullptr;
    state.counters["units"] = battle.units.battleCnt;
    state.counters["monsters"] = monsters;
    state.counters["effects"] = effects;
    state.counters["damage_numbers"] = shownDamageNumbers(battle);
    state.counters["hour_s"] = benchmark::Counter(
        1.0 / kFramesPerHour, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

// Play as it runs: the first demon lord's own attack loop (its effects hit at their moments), the
// thirty monsters and the 1,000 units, averaged over minutes of frames. hour_s as above.
void BM_FullFieldUnderAttack(benchmark::State& state) {
    FullField field;
    addStrikingMonsters(field);
    auto& battle = *field.battle;
    field.app.maou_kbn = 0;
    battle.startMaouAttack();
    for (int i = 0; i < UnitPool::kSlots; ++i) battle.units[i].hp = kUnitHp;
    for (auto _ : state) field.frame();
    state.counters["units"] = battle.units.battleCnt;
    state.counters["hour_s"] = benchmark::Counter(
        1.0 / kFramesPerHour, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullFieldUnderAttack)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
