// Drawing the busiest battle frame: 1,000 unit sprites, 30 monsters, 50 additive effects and 300
// outlined damage numbers, with the software renderer beside a raw SDL program drawing the same
// frame, and, when a display is present, with a window's renderer. Reports frames per second.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "busy_frame_layout.hpp"
#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/render/node_renderer.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"
#include "engine/sprite.hpp"
#include "raw_sdl_frame.hpp"

namespace {

namespace fs = std::filesystem;

using namespace bench;

constexpr const char* kLabelFont = "PixelMplus10-Regular";  // not in the bench's pack: the stand-in

// Fills the picture with the given colour, then everything but a 2-pixel rim with half of each
// colour value, at the same alpha. The unit sheet's 200, 120, 40 becomes 100, 60, 20 inside the
// rim, which runs round the whole sheet and not round each cell.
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
        // The process id keeps two runs at the same time out of each other's files. Fields within
        // one process use the same directory, so one must be gone before the next is built.
        dir = fs::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writePicture(dir / "unit_sheet.png", kCellSide * kSheetCells, kCellSide, 200, 120, 40, 255);
        writePicture(dir / "enemy.png", kMonsterSide, kMonsterSide, 60, 160, 200, 255);
        // The alpha of 160 makes the effects partly transparent, so adding them to the frame has
        // to weigh their colour by alpha.
        writePicture(dir / "effect.png", kEffectSide, kEffectSide, 255, 230, 120, 160);
        eng = std::make_unique<engine::Engine>();
        eng->assets().setRoot(dir.string());
        // Design and frame size are equal, and the same as the raw program's surface, where one
        // design unit is one pixel.
        eng->director().setDesignResolution({kFrameWidth, kFrameHeight});
        eng->director().setFrameSize({kFrameWidth, kFrameHeight});
        engine::render::installLabelMeasurer();
        scene = engine::Scene::create("Busy");
        for (int i = 0; i < kUnits; ++i) {
            // The sprite shows one cell of the sheet: unit 3 uses cell 3, which starts at x = 192.
            // Mirroring is left to the sprite's flip flag, so no mirrored sheet is needed on this
            // side.
            auto s = engine::Sprite::create(
                "unit_sheet.png",
                engine::Rect(static_cast<float>(unitCell(i) * kCellSide), 0, kCellSide, kCellSide));
            s->setPosition(unitAt(i).x, unitAt(i).y);
            s->setFlipX(unitMirrored(i));
            // Units take depths 1 to 100, monsters 200, effects 1000 and labels 1100. This gives
            // the layers the same order as the raw program's four loops.
            scene->addChild(s, unitZ(i));
        }
        for (int i = 0; i < kMonsters; ++i) {
            auto s = engine::Sprite::create("enemy.png");
            s->setPosition(monsterAt(i).x, monsterAt(i).y);
            s->setOpacity(monsterOpacity(i));
            scene->addChild(s, 200);
        }
        for (int i = 0; i < kEffects; ++i) {
            auto s = engine::Sprite::create("effect.png");
            s->setPosition(effectAt(i).x, effectAt(i).y);
            s->setBlendMode(engine::BlendMode::additive);
            // Turn and scale are properties of the sprite here, applied by the engine's renderer,
            // where the raw program has them baked into a texture for each effect.
            s->setRotation(effectRotation(i));
            s->setScale(effectScale(i));
            scene->addChild(s, 1000);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto l = engine::Label::create(firstLabelText(i), kLabelFont, kLabelPoints);
            l->setOutline(engine::colors::black, kLabelOutline);
            l->setPosition(labelAt(i).x, labelAt(i).y);
            scene->addChild(l, 1100);
            // Kept in creation order, because changeSomeLabels() finds a label by its index.
            labels.push_back(l);
        }
        eng->director().runWithScene(scene);
    }
    // This object's own references to the nodes go first, then the engine, and the picture files
    // last, once nothing here can still ask for them.
    ~BusyField() {
        labels.clear();
        scene.reset();
        eng.reset();
        fs::remove_all(dir);
    }

    // The damage numbers that turn over in one frame get new texts.
    void changeSomeLabels() {
        // The counter starts at 0 and moves on just as the raw program's does, so in a given frame
        // both replace the same labels with the same texts.
        for (int i = 0; i < kLabelsChangedPerFrame; ++i, ++changes)
            labels[static_cast<std::size_t>(turnedOverLabel(changes))]->setText(turnedOverText(changes));
    }
};

// Frames per second of wall time: a window's renderer may wait for its driver, not the CPU.
void reportFps(benchmark::State& state) {
    // kIsRate divides the number of frames by the measured time: 600 iterations in 10 seconds
    // report 60. The time is wall time because the benchmarks are registered with UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Builds the field, warms the renderer and then times whole frames, including the text changes if
// labelsChange is set. The target is declared after the field, so it is destroyed before the
// engine whose assets it was given.
void softwareFrame(benchmark::State& state, bool labelsChange) {
    BusyField field;
    engine::render::OffscreenTarget target(field.eng->director().frameSize(), field.eng->assets());
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    // Warm: textures and label pictures made once, and turned pictures, which are prepared on the
    // second frame they stand still in (the raw program turns its effects before it is timed too).
    target.draw(field.eng->director());
    target.draw(field.eng->director());
    // Read after the warm-up, so that the first making of labels and turned pictures is left out
    // of the figures per frame.
    const std::uint64_t rebuildsBefore = target.drawer().labels().rebuildCount();
    const std::uint64_t preparationsBefore = target.drawer().turnedPreparations();
    for (auto _ : state) {
        if (labelsChange) field.changeSomeLabels();
        target.draw(field.eng->director());
    }
    // The growth during the timed loop divided by its frames: 3,000 rebuilds over 100 frames would
    // show as 30.
    state.counters["label_rebuilds_per_frame"] =
        static_cast<double>(target.drawer().labels().rebuildCount() - rebuildsBefore) /
        static_cast<double>(state.iterations());
    // This one is the count as it stands at the end, not a growth per frame like its neighbours.
    state.counters["turned_prepared"] = static_cast<double>(target.drawer().turnedPrepared());
    state.counters["turned_preparations_per_frame"] =
        static_cast<double>(target.drawer().turnedPreparations() - preparationsBefore) /
        static_cast<double>(state.iterations());
    reportFps(state);
}

void BM_SoftwareRendererBusiestFrame(benchmark::State& state) {
    softwareFrame(state, false);
}
// The row of the table: the busiest frame as play shows it, with damage numbers turning over.
void BM_SoftwareRendererBusiestFrameNewDamageNumbers(benchmark::State& state) {
    softwareFrame(state, true);
}

// The field serves here for its picture files and the font path; its scene is not drawn. The raw
// program gets the same font file as the engine resolves for the labels, so both render the same
// glyphs.
void rawSdlFrame(benchmark::State& state, bool labelsChange) {
    const BusyField field;  // the same pictures on disk
    RawSdlFrame raw((field.dir / "unit_sheet.png").string(), (field.dir / "enemy.png").string(),
                    (field.dir / "effect.png").string(), field.eng->assets().fontPath(kLabelFont));
    if (!raw.ok()) {
        state.SkipWithError("the raw SDL frame could not be set up");
        return;
    }
    // One frame outside the timing is enough here, since the constructor has already prepared
    // every texture.
    raw.draw();
    for (auto _ : state) {
        if (labelsChange) raw.changeSomeLabels();
        raw.draw();
    }
    reportFps(state);
}

void BM_RawSdlBusiestFrame(benchmark::State& state) {
    rawSdlFrame(state, false);
}
void BM_RawSdlBusiestFrameNewDamageNumbers(benchmark::State& state) {
    rawSdlFrame(state, true);
}

// Times the engine's renderer in a real window. Each way of having no usable display ends in a
// skip with a message, so the other benchmarks still run on a machine without a screen.
void windowFrame(benchmark::State& state, bool labelsChange) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    // These two SDL drivers open no visible window, so they count as no display even when DISPLAY
    // is set.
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
        // Falls back to SDL's software renderer when no accelerated one can be made. The label set
        // below names the renderer in use, so the two cases can be told apart in the report.
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            state.SkipWithError("no window renderer");
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            state.SetLabel(info.name);
            {
                // The drawer works with this renderer, so its own block ends its life before
                // SDL_DestroyRenderer is called.
                engine::render::NodeRenderer drawer(renderer, field.eng->assets());
                drawer.drawFrame(field.eng->director());
                SDL_RenderPresent(renderer);
                for (auto _ : state) {
                    // Keeps the window's events flowing during a long loop, so that the desktop
                    // does not take the window for a hung one. This is part of the timed frame.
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
    // Pairs with SDL_InitSubSystem above. The block before it has ended by now, so the window, the
    // renderer and the field are gone before video shuts down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_WindowRendererBusiestFrame(benchmark::State& state) {
    windowFrame(state, false);
}
void BM_WindowRendererBusiestFrameNewDamageNumbers(benchmark::State& state) {
    windowFrame(state, true);
}

}  // namespace

// This row and the next draw the same frame with the same labels turning over, so their figures
// can be set side by side.
BENCHMARK(BM_SoftwareRendererBusiestFrameNewDamageNumbers)
    ->Name("ours:software_frame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RawSdlBusiestFrameNewDamageNumbers)
    ->Name("baseline:software_frame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The rows with unchanging labels show the cost of drawing alone; the gap to the rows with new
// numbers is what making 30 label pictures a frame costs.
BENCHMARK(BM_SoftwareRendererBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSdlBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRendererBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRendererBusiestFrameNewDamageNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
