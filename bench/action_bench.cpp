// One running action sequence, one frame: 3,000 sprites, each looping forever through a wait, a
// hop, an attack animation, a call-back, a move with a fade and back, like a unit in its attack
// cycle, advanced by the director a frame at a time. Reports the time per sequence and frame and
// the heap allocations per frame once warm; beside it, the floor: the same cycles as plain data
// stepped in one loop over flat arrays, with the same time carried over from step to step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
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
// Every cycle has run through, and the parking wheel has turned once (its slots take their room
// on first use).
constexpr int kWarmFrames = 1200;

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

// Each timed iteration is one frame; the time reported is per sequence.
template <typename Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kUnits);
    }
}

void BM_ActionStep(benchmark::State& state) {
    Field field;
    e::Director& director = field.engine.director();
    long frames = 0;
    const long before = allocations.load();
    timeFrames(state, [&] {
        director.frame(kFrame);
        ++frames;
    });
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["hits"] = static_cast<double>(field.hits);  // the call-backs did run
}

// ---- the floor: the same cycles as plain data ----

// The steps of the cycle above, in order.
enum class Phase : std::uint8_t { rest, hop, attack, hit, stepOut, stepBack, fadeBack };

constexpr double kEpsilon = 1e-7;  // the engine's finishing tolerance
constexpr double kHop = 0.3, kCell = 0.08, kStep = 0.2, kFade = 0.1;
constexpr int kCells = 4;
constexpr float kHopHeight = 24, kStepX = 4;

struct FlatField {
    std::vector<Phase> phase;
    std::vector<double> elapsed, restFor;
    std::vector<float> x, y, fromX, fromY;
    std::vector<int> cell, opacity, fromOpacity;
    long hits = 0;

    FlatField() {
        for (int i = 0; i < kUnits; ++i) {
            phase.push_back(Phase::rest);
            elapsed.push_back(0);
            restFor.push_back(0.2 + 0.01 * (i % 37));
            x.push_back(static_cast<float>(40 + i % 560));
            y.push_back(static_cast<float>(200 + (i * 7) % 600));
            fromX.push_back(x.back());
            fromY.push_back(y.back());
            cell.push_back(-1);
            opacity.push_back(255);
            fromOpacity.push_back(255);
        }
        for (int i = 0; i < kWarmFrames; ++i) frame(kFrame);
    }

    // One timed part of duration d: true once it ends, with what it left of the frame in `left`.
    bool interval(std::size_t i, double d, double& left, double& t) {
        const double remaining = d - elapsed[i];
        if (left + kEpsilon >= remaining) {
            left = std::max(0.0, left - remaining);
            elapsed[i] = d;
            t = 1;
            return true;
        }
        elapsed[i] += left;
        left = 0;
        t = elapsed[i] / d;
        return false;
    }
    void next(std::size_t i, Phase p) {
        phase[i] = p;
        elapsed[i] = 0;
        fromX[i] = x[i];
        fromY[i] = y[i];
        fromOpacity[i] = opacity[i];
    }
    static int lerpOpacity(int a, int b, double t) {
        return static_cast<int>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
    }

    void frame(double dt) {
        for (std::size_t i = 0; i < phase.size(); ++i) {
            double left = dt;
            double t = 0;
            for (bool more = true; more;) {
                switch (phase[i]) {
                    case Phase::rest:
                        more = interval(i, restFor[i], left, t);
                        if (more) next(i, Phase::hop);
                        break;
                    case Phase::hop: {
                        more = interval(i, kHop, left, t);
                        const double f = std::fmod(t, 1.0);
                        y[i] = static_cast<float>(fromY[i] + kHopHeight * 4.0 * f * (1.0 - f));
                        if (more) next(i, Phase::attack);
                        break;
                    }
                    case Phase::attack: {
                        more = interval(i, kCell * kCells, left, t);
                        cell[i] =
                            t < 1 ? std::min(kCells - 1, static_cast<int>((elapsed[i] + kEpsilon) / kCell))
                                  : kCells - 1;
                        if (more) next(i, Phase::hit);
                        break;
                    }
                    case Phase::hit:
                        ++hits;
                        next(i, Phase::stepOut);
                        break;
                    case Phase::stepOut:
                        more = interval(i, kStep, left, t);
                        x[i] = static_cast<float>(fromX[i] + kStepX * t);
                        opacity[i] = lerpOpacity(fromOpacity[i], 200, t);
                        if (more) next(i, Phase::stepBack);
                        break;
                    case Phase::stepBack:
                        more = interval(i, kStep, left, t);
                        x[i] = static_cast<float>(fromX[i] - kStepX * t);
                        if (more) next(i, Phase::fadeBack);
                        break;
                    case Phase::fadeBack:
                        more = interval(i, kFade, left, t);
                        opacity[i] = lerpOpacity(fromOpacity[i], 255, t);
                        if (more) {
                            next(i, Phase::rest);
                            more = left > 0;  // a round that took no time waits for the next frame
                        }
                        break;
                }
            }
        }
    }
};

void BM_FlatActionStep(benchmark::State& state) {
    FlatField field;
    timeFrames(state, [&] { field.frame(kFrame); });
    benchmark::DoNotOptimize(field.x.data());
    benchmark::DoNotOptimize(field.hits);
}

// Manual time is per sequence, so the frame count is fixed: ten game seconds.
constexpr int kTimedFrames = 600;
BENCHMARK(BM_ActionStep)
    ->Name("ours:action_step")
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FlatActionStep)
    ->Name("baseline:action_step")
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kNanosecond);

}  // namespace
