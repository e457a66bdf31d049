// Tinted and faded copies blended here must give SDL's very pixels: over every alpha and output
// value, cut by the clip and the surfaces' edges, and in whole frames of outlined, faded text.
#include "engine/render/tinted_blend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/render/node_renderer.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace tinted_blend_test {

using engine::render::Tint;

SDL_Surface* argb(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

Uint32& at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

SDL_Surface* copyOf(SDL_Surface* s) {
    return SDL_ConvertSurfaceFormat(s, s->format->format, 0);
}

// The first pixel where the two differ, or "" when none does.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (at(a, x, y) != at(b, x, y)) {
                char line[96];
                std::snprintf(line, sizeof line, "(%d, %d): SDL %08x, here %08x", x, y, at(a, x, y),
                              at(b, x, y));
                return line;
            }
    return "";
}

// SDL's own blit of `source` tinted, onto `target` clipped to `clip`.
void blitBySdl(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, int x, int y,
               const SDL_Rect& clip, Tint tint) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(source, tint.a);
    SDL_SetClipRect(target, &clip);
    SDL_Rect to{x, y, from.w, from.h};
    SDL_Rect part = from;
    ASSERT_EQ(SDL_BlitSurface(source, &part, target, &to), 0);
}

struct TintCase {
    const char* name;
    Tint tint;
};

class TintedBlendTest : public ::testing::TestWithParam<TintCase> {};

// Column x is the source's alpha, row y the output's value under it: every pair of the two meet,
// with source colours and output alphas spread over their range. Three columns more than a
// multiple of four reach the pixels blended one at a time.
TEST_P(TintedBlendTest, EveryAlphaOverEveryOutputValueBlendsAsSdl) {
    constexpr int kWide = 259, kHigh = 256;
    SDL_Surface* source = argb(kWide, kHigh);
    SDL_Surface* bySdl = argb(kWide, kHigh);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            const Uint32 alpha = static_cast<Uint32>(x % 256);
            at(source, x, y) = (alpha << 24) | (static_cast<Uint32>((x * 13 + y) & 0xff) << 16) |
                               (static_cast<Uint32>((y * 5 + 200) & 0xff) << 8) |
                               (x % 3 == 0 ? 0xffu : 0x40u);
            at(bySdl, x, y) = (static_cast<Uint32>((y + x * 3) & 0xff) << 24) |
                              (static_cast<Uint32>(y) << 16) | (static_cast<Uint32>(255 - y) << 8) |
                              static_cast<Uint32>((y * 7) & 0xff);
        }
    SDL_Surface* byUs = copyOf(bySdl);
    const SDL_Rect all{0, 0, kWide, kHigh};
    ASSERT_TRUE(engine::render::tintedBlendApplies(*source, *byUs, GetParam().tint));
    blitBySdl(source, all, bySdl, 0, 0, all, GetParam().tint);
    engine::render::tintedBlend(*source, all, *byUs, 0, 0, all, GetParam().tint);
    EXPECT_EQ(firstDifference(bySdl, byUs), "");
    for (SDL_Surface* s : {source, bySdl, byUs}) SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Tints, TintedBlendTest,
                         ::testing::Values(TintCase{"BlackOutline", {0, 0, 0, 255}},
                                           TintCase{"WhiteHalfFaded", {255, 255, 255, 128}},
                                           TintCase{"ColourAndFade", {230, 40, 120, 200}},
                                           TintCase{"AlmostGone", {255, 255, 255, 1}},
                                           TintCase{"RedOpaque", {255, 0, 0, 255}},
                                           TintCase{"FullyFaded", {90, 90, 90, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cut-outs reaching past the picture, copies landing half off the output or across the clip
// rectangle: the same pixels are drawn, and none outside.
TEST(TintedBlendClip, CutsAsSdlDoes) {
    struct Case {
        SDL_Rect from;
        int x, y;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {{0, 0, 30, 20}, 5, 7, {0, 0, 64, 48}},       // inside everything
        {{0, 0, 30, 20}, -11, -6, {0, 0, 64, 48}},    // off the top-left corner
        {{0, 0, 30, 20}, 50, 40, {0, 0, 64, 48}},     // off the bottom-right corner
        {{4, 3, 30, 20}, 10, 10, {0, 0, 64, 48}},     // a cut-out reaching past the picture
        {{-3, -2, 12, 9}, 10, 10, {0, 0, 64, 48}},    // and before it
        {{0, 0, 30, 20}, 20, 5, {25, 8, 17, 30}},     // across a clip rectangle
        {{0, 0, 30, 20}, 0, 0, {40, 30, 10, 10}},     // wholly outside the clip
        {{0, 0, 30, 20}, 60, 20, {50, 0, 100, 100}},  // a clip reaching past the output
    };
    SDL_Surface* source = argb(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            at(source, x, y) = (static_cast<Uint32>((x * 9 + y * 5) & 0xff) << 24) | 0xffffffu;
    for (const Case& c : cases) {
        SDL_Surface* bySdl = argb(64, 48);
        SDL_FillRect(bySdl, nullptr, 0xff336699u);
        SDL_Surface* byUs = copyOf(bySdl);
        const Tint tint{0, 0, 0, 255};
        blitBySdl(source, c.from, bySdl, c.x, c.y, c.clip, tint);
        engine::render::tintedBlend(*source, c.from, *byUs, c.x, c.y, c.clip, tint);
        EXPECT_EQ(firstDifference(bySdl, byUs), "")
            << "from " << c.from.x << "," << c.from.y << " at " << c.x << "," << c.y << " clip " << c.clip.x
            << "," << c.clip.y << " " << c.clip.w << "x" << c.clip.h;
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    SDL_FreeSurface(source);
}

// An untinted opaque copy goes through another SDL blitter with other rounding, and other
// layouts through its converter: those stay SDL's.
TEST(TintedBlendClip, StandsInOnlyForTintedArgbCopies) {
    SDL_Surface* a = argb(4, 4);
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(engine::render::tintedBlendMatchesSdl());
    EXPECT_TRUE(engine::render::tintedBlendApplies(*a, *a, {0, 0, 0, 255}));
    EXPECT_TRUE(engine::render::tintedBlendApplies(*a, *a, {255, 255, 255, 254}));
    EXPECT_FALSE(engine::render::tintedBlendApplies(*a, *a, {255, 255, 255, 255}));
    EXPECT_FALSE(engine::render::tintedBlendApplies(*rgba, *a, {0, 0, 0, 255}));
    EXPECT_FALSE(engine::render::tintedBlendApplies(*a, *rgba, {0, 0, 0, 255}));
    SDL_FreeSurface(a);
    SDL_FreeSurface(rgba);
}

// Whole frames of outlined labels, coloured, faded and cut by the letterbox's bars: the offscreen
// target, which blends their tinted text itself, draws what SDL draws for the same renderer
// without it.
TEST(TintedBlendFrame, OutlinedFadedLabelsDrawAsSdlDrawsThem) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tinted_blend_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::Engine eng;
        eng.assets().setRoot(dir.string());
        // A 96 x 64 design area in a 96 x 80 frame: eight rows of bar above and below.
        eng.director().setDesignResolution({96, 64});
        eng.director().setFrameSize({96, 80});
        engine::render::installLabelMeasurer();
        engine::ScenePtr scene = engine::Scene::create("Text");
        struct Look {
            const char* text;
            float x, y;
            engine::Color3 fill, edge;
            std::uint8_t opacity;
        };
        const Look looks[] = {
            {"1234", 30, 40, {255, 255, 255}, {0, 0, 0}, 255},
            {"98", 70, 20, {255, 80, 40}, {20, 0, 90}, 255},
            {"fade", 40, 15, {255, 255, 255}, {0, 0, 0}, 140},
            {"edge", 88, 60, {120, 255, 120}, {0, 0, 0}, 200},  // across the top bar and right side
        };
        for (const Look& look : looks) {
            engine::LabelPtr l = engine::Label::create(look.text, "PixelMplus10-Regular", 16);
            l->setOutline(look.edge, 2);
            l->setColor(look.fill);
            l->setOpacity(look.opacity);
            l->setPosition(look.x, look.y);
            scene->addChild(l);
        }
        eng.director().runWithScene(scene);

        engine::render::OffscreenTarget target(eng.director().frameSize(), eng.assets());
        ASSERT_TRUE(target.ok());
        SDL_Surface* bySdl = argb(96, 80);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(renderer, nullptr);
        {
            engine::render::NodeRenderer plain(renderer, eng.assets());
            plain.prepareTurnedPictures(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32);
            // Twice: the second frame draws from the pictures the first one made.
            for (int frame = 0; frame < 2; ++frame) {
                target.draw(eng.director());
                plain.drawFrame(eng.director());
                SDL_RenderFlush(renderer);
                EXPECT_EQ(firstDifference(bySdl, target.surface()), "") << "frame " << frame;
            }
            int inked = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 96; ++x) inked += (at(bySdl, x, y) & 0xffffff) != 0;
            EXPECT_GT(inked, 200);  // the labels did draw
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(bySdl);
        engine::Label::setMeasurer({});
    }
    std::filesystem::remove_all(dir);
}

}  // namespace tinted_blend_test
}  // namespace
