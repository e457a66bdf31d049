// Copies blended here (tinted, faded or added) must give SDL's very pixels: over every alpha and
// output value, cut by the clip and the surfaces' edges, and in whole frames of sprites and text.
#include "engine/render/exact_blend.hpp"

#include <SDL.h>
#include <SDL_image.h>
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
#include "engine/sprite.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace exact_blend_test {

using engine::render::Blending;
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
               const SDL_Rect& clip, Tint tint, Blending blending) {
    SDL_SetSurfaceBlendMode(source, blending == Blending::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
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
    Blending blending;
};

class ExactBlendTest : public ::testing::TestWithParam<TintCase> {};

// Row y is the output's value under the source, whose alpha runs along the row from y: every pair
// of the two meet, with source colours and output alphas spread over their range. Eight rows more
// begin with long opaque and fully transparent runs, as pictures do. Seven columns more than a
// multiple of eight reach the pixels blended four and one at a time.
TEST_P(ExactBlendTest, EveryAlphaOverEveryOutputValueBlendsAsSdl) {
    constexpr int kWide = 263, kHigh = 264;
    SDL_Surface* source = argb(kWide, kHigh);
    SDL_Surface* bySdl = argb(kWide, kHigh);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            const Uint32 alpha = y >= 256 && x < 100   ? 255u
                                 : y >= 256 && x < 180 ? 0u
                                                       : static_cast<Uint32>((x + y) % 256);
            at(source, x, y) = (alpha << 24) | (static_cast<Uint32>((x * 13 + y) & 0xff) << 16) |
                               (static_cast<Uint32>((y * 5 + 200) & 0xff) << 8) |
                               (x % 3 == 0 ? 0xffu : 0x40u);
            at(bySdl, x, y) =
                (static_cast<Uint32>((y + x * 3) & 0xff) << 24) | (static_cast<Uint32>(y & 0xff) << 16) |
                (static_cast<Uint32>((255 - y) & 0xff) << 8) | static_cast<Uint32>((y * 7) & 0xff);
        }
    SDL_Surface* byUs = copyOf(bySdl);
    const SDL_Rect all{0, 0, kWide, kHigh};
    const TintCase& c = GetParam();
    ASSERT_TRUE(engine::render::exactBlendApplies(*source, *byUs, c.tint, c.blending));
    blitBySdl(source, all, bySdl, 0, 0, all, c.tint, c.blending);
    engine::render::exactBlend(*source, all, *byUs, 0, 0, all, c.tint, c.blending);
    EXPECT_EQ(firstDifference(bySdl, byUs), "");
    for (SDL_Surface* s : {source, bySdl, byUs}) SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Tints, ExactBlendTest,
                         ::testing::Values(TintCase{"Untinted", {255, 255, 255, 255}, Blending::alpha},
                                           TintCase{"BlackOutline", {0, 0, 0, 255}, Blending::alpha},
                                           TintCase{"WhiteHalfFaded", {255, 255, 255, 128}, Blending::alpha},
                                           TintCase{"ColourAndFade", {230, 40, 120, 200}, Blending::alpha},
                                           TintCase{"AlmostGone", {255, 255, 255, 1}, Blending::alpha},
                                           TintCase{"RedOpaque", {255, 0, 0, 255}, Blending::alpha},
                                           TintCase{"FullyFaded", {90, 90, 90, 0}, Blending::alpha},
                                           TintCase{"Added", {255, 255, 255, 255}, Blending::add},
                                           TintCase{"AddedFaded", {255, 255, 255, 90}, Blending::add},
                                           TintCase{"AddedTinted", {250, 120, 0, 255}, Blending::add},
                                           TintCase{"AddedTintedFaded", {10, 200, 100, 30}, Blending::add}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cut-outs reaching past the picture, copies landing half off the output or across the clip
// rectangle: the same pixels are drawn, and none outside.
TEST(ExactBlendClip, CutsAsSdlDoes) {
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
        for (Blending blending : {Blending::alpha, Blending::add}) {
            SDL_Surface* bySdl = argb(64, 48);
            SDL_FillRect(bySdl, nullptr, 0xff336699u);
            SDL_Surface* byUs = copyOf(bySdl);
            const Tint tint{0, 200, 0, 255};
            blitBySdl(source, c.from, bySdl, c.x, c.y, c.clip, tint, blending);
            engine::render::exactBlend(*source, c.from, *byUs, c.x, c.y, c.clip, tint, blending);
            EXPECT_EQ(firstDifference(bySdl, byUs), "")
                << (blending == Blending::add ? "added" : "blended") << " from " << c.from.x << ","
                << c.from.y << " at " << c.x << "," << c.y << " clip " << c.clip.x << "," << c.clip.y << " "
                << c.clip.w << "x" << c.clip.h;
            SDL_FreeSurface(bySdl);
            SDL_FreeSurface(byUs);
        }
    }
    SDL_FreeSurface(source);
}

// Other layouts go through SDL's converter: those stay SDL's.
TEST(ExactBlendClip, StandsInOnlyForArgbCopies) {
    SDL_Surface* a = argb(4, 4);
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(engine::render::exactBlendMatchesSdl());
    EXPECT_TRUE(engine::render::exactBlendApplies(*a, *a, {0, 0, 0, 255}, Blending::alpha));
    EXPECT_TRUE(engine::render::exactBlendApplies(*a, *a, {255, 255, 255, 255}, Blending::alpha));
    EXPECT_TRUE(engine::render::exactBlendApplies(*a, *a, {255, 255, 255, 255}, Blending::add));
    EXPECT_FALSE(engine::render::exactBlendApplies(*rgba, *a, {0, 0, 0, 255}, Blending::alpha));
    EXPECT_FALSE(engine::render::exactBlendApplies(*a, *rgba, {255, 255, 255, 255}, Blending::add));
    SDL_FreeSurface(a);
    SDL_FreeSurface(rgba);
}

void writePicture(const std::filesystem::path& file, int w, int h, Uint8 alphaStep) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x * 20), static_cast<Uint8>(255 - y * 9),
                static_cast<Uint8>(90 + x * y), static_cast<Uint8>((x * 31 + y * alphaStep) & 0xff));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Whole frames: plain, faded and tinted sprites at whole and fractional places, mirrored or not,
// added sprites turned and not, outlined labels coloured and faded, some cut by the letterbox's
// bars and the frame's edge.
// The offscreen target, which blends these itself, draws what SDL draws for the same renderer
// without it.
TEST(ExactBlendFrame, SpritesAndLabelsDrawAsSdlDrawsThem) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("exact_blend_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writePicture(dir / "cell.png", 11, 9, 17);
    writePicture(dir / "glow.png", 14, 14, 40);
    {
        engine::Engine eng;
        eng.assets().setRoot(dir.string());
        // A 96 x 64 design area in a 96 x 80 frame: eight rows of bar above and below.
        eng.director().setDesignResolution({96, 64});
        eng.director().setFrameSize({96, 80});
        engine::render::installLabelMeasurer();
        engine::ScenePtr scene = engine::Scene::create("Mixed");
        struct Look {
            const char* picture;
            float x, y, rotation;
            engine::Color3 tint;
            std::uint8_t opacity;
            bool added;
            bool flipX = false, flipY = false;
        };
        const Look sprites[] = {
            {"cell.png", 10, 10, 0, {255, 255, 255}, 150, false},
            {"cell.png", 20.6f, 30.3f, 0, {200, 90, 255}, 255, false},
            {"cell.png", 2, 63, 0, {255, 255, 255}, 90, false},    // across the top bar
            {"cell.png", 94.5f, 5, 0, {10, 255, 10}, 230, false},  // past the right edge
            {"cell.png", 33.2f, 22, 0, {255, 255, 255}, 255, false},
            {"cell.png", 45, 52.7f, 0, {255, 255, 255}, 255, false, true},
            {"cell.png", 8, 40, 0, {255, 255, 255}, 255, false, false, true},
            {"cell.png", 84, 33, 0, {255, 60, 60}, 170, false, true, true},
            {"glow.png", 50, 30, 0, {255, 255, 255}, 255, true},
            {"glow.png", 61.5f, 40.25f, 0, {255, 128, 0}, 180, true},
            {"glow.png", 70, 50, 0, {255, 255, 255}, 255, true, true},
            {"glow.png", 40, 45, 33, {255, 255, 255}, 255, true},
            {"glow.png", 75, 20, 71, {90, 255, 255}, 200, true},
        };
        for (const Look& look : sprites) {
            engine::SpritePtr s = engine::Sprite::create(look.picture);
            s->setPosition(look.x, look.y);
            s->setRotation(look.rotation);
            s->setColor(look.tint);
            s->setOpacity(look.opacity);
            s->setFlipX(look.flipX);
            s->setFlipY(look.flipY);
            if (look.added) s->setBlendMode(engine::BlendMode::additive);
            scene->addChild(s);
        }
        struct Text {
            const char* text;
            float x, y;
            engine::Color3 fill, edge;
            std::uint8_t opacity;
        };
        const Text texts[] = {
            {"1234", 30, 40, {255, 255, 255}, {0, 0, 0}, 255},
            {"98", 70, 20, {255, 80, 40}, {20, 0, 90}, 255},
            {"fade", 40, 15, {255, 255, 255}, {0, 0, 0}, 140},
            {"edge", 88, 60, {120, 255, 120}, {0, 0, 0}, 200},  // across the top bar and right side
        };
        for (const Text& text : texts) {
            engine::LabelPtr l = engine::Label::create(text.text, "PixelMplus10-Regular", 16);
            l->setOutline(text.edge, 2);
            l->setColor(text.fill);
            l->setOpacity(text.opacity);
            l->setPosition(text.x, text.y);
            scene->addChild(l);
        }
        // A cut-out reaching past its picture, faded.
        engine::SpritePtr cut = engine::Sprite::create("cell.png", engine::Rect(5, 3, 11, 9));
        cut->setPosition(60, 12);
        cut->setOpacity(200);
        scene->addChild(cut);
        eng.director().runWithScene(scene);

        engine::render::OffscreenTarget target(eng.director().frameSize(), eng.assets());
        ASSERT_TRUE(target.ok());
        SDL_Surface* bySdl = argb(96, 80);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(renderer, nullptr);
        {
            engine::render::NodeRenderer plain(renderer, eng.assets());
            plain.prepareTurnedPictures(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32);
            // Three frames: turned pictures are prepared on the second and copied on the third.
            for (int frame = 0; frame < 3; ++frame) {
                target.draw(eng.director());
                plain.drawFrame(eng.director());
                SDL_RenderFlush(renderer);
                EXPECT_EQ(firstDifference(bySdl, target.surface()), "") << "frame " << frame;
            }
            EXPECT_EQ(target.drawer().turnedPrepared(), 2u);
            int inked = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 96; ++x) inked += (at(bySdl, x, y) & 0xffffff) != 0;
            EXPECT_GT(inked, 800);  // the pictures did draw
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(bySdl);
        engine::Label::setMeasurer({});
    }
    std::filesystem::remove_all(dir);
}

}  // namespace exact_blend_test
}  // namespace
