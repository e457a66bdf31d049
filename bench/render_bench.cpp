// Drawing the busiest battle frame: 1,000 unit sprites, 30 monsters, 50 additive effects and 300
// outlined damage numbers, with the software renderer and, when a display is present, with a
// window's renderer. Reports frames per second.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/render/node_renderer.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"
#include "engine/sprite.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kUnits = 1000;
constexpr int kMonsters = 30;
constexpr int kEffects = 50;
constexpr int kLabels = 300;
// New damage numbers shown per frame at most.
constexpr int kLabelsChangedPerFrame = 30;

void writePicture(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    // A darker border so the cells are not flat colour.
    const SDL_Rect inner{2, 2, w - 4, h - 4};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, r / 2, g / 2, b / 2, a));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The busiest field, built once per benchmark.
struct BusyField {
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    engine::ScenePtr scene;
    std::vector<engine::LabelPtr> labels;
    long changes = 0;

    BusyField() {
        dir = fs::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writePicture(dir / "unit_sheet.png", 256, 64, 200, 120, 40, 255);
        writePicture(dir / "enemy.png", 120, 120, 60, 160, 200, 255);
        writePicture(dir / "effect.png", 192, 192, 255, 230, 120, 160);
        eng = std::make_unique<engine::Engine>();
        eng->assets().setRoot(dir.string());
        eng->director().setDesignResolution({640, 1136});
        eng->director().setFrameSize({640, 1136});
        engine::render::installLabelMeasurer();
        scene = engine::Scene::create("Busy");
        for (int i = 0; i < kUnits; ++i) {
            auto s = engine::Sprite::create("unit_sheet.png",
                                            engine::Rect(static_cast<float>(i % 4) * 64, 0, 64, 64));
            s->setPosition(static_cast<float>(20 + (i * 37) % 600), static_cast<float>(300 + (i * 53) % 400));
            s->setFlipX(i % 2 == 0);
            scene->addChild(s, 1 + i % 100);
        }
        for (int i = 0; i < kMonsters; ++i) {
            auto s = engine::Sprite::create("enemy.png");
            s->setPosition(static_cast<float>(60 + (i % 6) * 100), static_cast<float>(500 + (i / 6) * 90));
            s->setOpacity(static_cast<std::uint8_t>(155 + i * 3));
            scene->addChild(s, 200);
        }
        for (int i = 0; i < kEffects; ++i) {
            auto s = engine::Sprite::create("effect.png");
            s->setPosition(static_cast<float>(40 + (i * 71) % 560), static_cast<float>(350 + (i * 29) % 350));
            s->setBlendMode(engine::BlendMode::additive);
            s->setRotation(static_cast<float>(i * 7));
            s->setScale(0.8f + static_cast<float>(i % 5) * 0.1f);
            scene->addChild(s, 1000);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto l = engine::Label::create(std::to_string(1000 + i * 7919), "PixelMplus10-Regular", 24);
            l->setOutline(engine::colors::black, 4);
            l->setPosition(static_cast<float>(30 + (i * 43) % 580), static_cast<float>(320 + (i * 17) % 420));
            scene->addChild(l, 1100);
            labels.push_back(l);
        }
        eng->director().runWithScene(scene);
    }
    ~BusyField() {
        labels.clear();
        scene.reset();
        eng.reset();
        fs::remove_all(dir);
    }

    // The damage numbers that turn over in one frame get new texts.
    void changeSomeLabels() {
        for (int i = 0; i < kLabelsChangedPerFrame; ++i) {
            auto& l = labels[static_cast<std::size_t>(changes % kLabels)];
            l->setText(std::to_string(changes * 104729 % 99999999));
            ++changes;
        }
    }
};

// Frames per second of wall time: a window's renderer may wait for its driver, not the CPU.
void reportFps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void softwareFrame(benchmark::State& state, bool labelsChange) {
    BusyField field;
    engine::render::OffscreenTarget target(field.eng->director().frameSize(), field.eng->assets());
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    target.draw(field.eng->director());  // warm: textures and label pictures made once
    for (auto _ : state) {
        if (labelsChange) field.changeSomeLabels();
        target.draw(field.eng->director());
    }
    reportFps(state);
}

void BM_SoftwareRendererBusiestFrame(benchmark::State& state) {
    softwareFrame(state, false);
}
void BM_SoftwareRendererBusiestFrameNewDamageNumbers(benchmark::State& state) {
    softwareFrame(state, true);
}

void windowFrame(benchmark::State& state, bool labelsChange) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        state.SkipWithError("no display");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    {
        BusyField field;
        SDL_Window* window = SDL_CreateWindow("render bench", SDL_WINDOWPOS_UNDEFINED,
                                              SDL_WINDOWPOS_UNDEFINED, 450, 800, SDL_WINDOW_SHOWN);
        // No vsync: the figure is what the renderer can do, not the display's rate.
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            state.SkipWithError("no window renderer");
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            state.SetLabel(info.name);
            {
                engine::render::NodeRenderer drawer(renderer, field.eng->assets());
                drawer.drawFrame(field.eng->director());
                SDL_RenderPresent(renderer);
                for (auto _ : state) {
                    SDL_PumpEvents();
                    if (labelsChange) field.changeSomeLabels();
                    drawer.drawFrame(field.eng->director());
                    SDL_RenderPresent(renderer);
                }
            }
            reportFps(state);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_WindowRendererBusiestFrame(benchmark::State& state) {
    windowFrame(state, false);
}
void BM_WindowRendererBusiestFrameNewDamageNumbers(benchmark::State& state) {
    windowFrame(state, true);
}

}  // namespace

BENCHMARK(BM_SoftwareRendererBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoftwareRendererBusiestFrameNewDamageNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRendererBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRendererBusiestFrameNewDamageNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
