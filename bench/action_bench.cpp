// One director frame over a full battle field of running action sequences: 3,000 sprites, each
// looping forever through a wait, a hop, an attack animation and a call-back, like a unit in its
// attack cycle. Reports the time per frame and the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace {

std::atomic<long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace e = engine;

constexpr int kUnits = 3000;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 240;  // every cycle has run through at least once

std::vector<e::AnimationFrame> attackCells(int kind) {
    std::vector<e::AnimationFrame> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(
            {"unit_" + std::to_string(kind) + "_attack.png", {static_cast<float>(i * 48), 0, 48, 48}});
    return cells;
}

struct Field {
    e::Engine engine;
    e::ScenePtr scene = e::Scene::create("Field");
    long hits = 0;

    Field() {
        for (int i = 0; i < kUnits; ++i) {
            const int kind = i % 12;
            e::SpritePtr unit = e::Sprite::create("unit_" + std::to_string(kind) + ".png", {0, 0, 48, 48});
            unit->setPosition(static_cast<float>(40 + i % 560), static_cast<float>(200 + (i * 7) % 600));
            // Staggered lengths spread the call-backs and cell changes over the frames.
            const double rest = 0.2 + 0.01 * (i % 37);
            unit->runAction(e::repeatForever(e::sequence({
                e::wait(rest),
                e::jumpBy(0.3, {0, 0}, 24, 1),
                e::animate(attackCells(kind), 0.08),
                e::callFunc([this] { ++hits; }),
                e::spawn({e::moveBy(0.2, {4, 0}), e::fadeTo(0.2, 200)}),
                e::moveBy(0.2, {-4, 0}),
                e::fadeTo(0.1, 255),
            })));
            scene->addChild(unit, 1 + i % 100);
        }
        engine.director().runWithScene(scene);
        for (int i = 0; i < kWarmFrames; ++i) engine.director().frame(kFrame);
    }
};

void BM_FullFieldFrame(benchmark::State& state) {
    Field field;
    e::Director& director = field.engine.director();
    long frames = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        director.frame(kFrame);
        ++frames;
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["hits"] = static_cast<double>(field.hits);  // the call-backs did run
}

// The time per iteration is the time per frame.
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
