// Mirrored, stretched and quarter-turned copies prepared once must blend exactly as SDL blended
// them into the RGBA32 frames of before, now that the frame has the software renderer's layout.
#include "engine/render/turned_copies.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/native_format.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace turned_copies_test {

using engine::render::kSoftwareFormat;
using engine::render::TurnedCopies;

// A row of 96 four-byte pixels takes 384 bytes, which needs no padding; rgba() relies on that.
constexpr int kSide = 96;

// A copy to draw: `dst` in output pixels, fractions allowed, and `angle` in degrees. `flip` is an
// int because two SDL_RendererFlip flags joined with | give one; it is cast back where it is
// drawn. The alpha in `tint` fades the copy.
struct Case {
    std::string name;
    SDL_FRect dst;
    double angle;
    int flip;
    SDL_BlendMode blend;
    SDL_Color tint;
    SDL_ScaleMode scaling;
};

// A frame in `format` with a striped background and a 30 x 20 picture whose every pixel differs.
struct Frame {
    // The surface must stay above the renderer: members are initialised in this order, and the
    // renderer's initialiser uses the surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* picture = nullptr;

    explicit Frame(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        // Built in RGBA32 and turned into a kSoftwareFormat texture whatever the frame's own
        // layout, so two frames of different layouts draw from the same picture. In the part the
        // shapes test cuts out, alpha runs from 55 to 246, so no pixel there is fully clear or
        // opaque.
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x)
                static_cast<Uint32*>(p->pixels)[y * p->pitch / 4 + x] =
                    SDL_MapRGBA(p->format, static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 12),
                                static_cast<Uint8>(250 - x * 5), static_cast<Uint8>(30 + x * 7 + y * 2));
        picture = engine::render::makeTexture(renderer, p, kSoftwareFormat);
        SDL_FreeSurface(p);
        // Filled on the surface itself, so nothing is blended yet. Every third row is opaque and
        // the rest have alpha 200, so the output's alpha is put to the test as well as its
        // colours. Mapping through the surface's format gives both layouts the same colours.
        for (int y = 0; y < kSide; ++y) {
            const SDL_Rect row{0, y, kSide, 1};
            SDL_FillRect(
                surface, &row,
                SDL_MapRGBA(surface->format, static_cast<Uint8>(y * 2), 60, static_cast<Uint8>(255 - y),
                            static_cast<Uint8>(y % 3 == 0 ? 255 : 200)));
        }
    }
    ~Frame() {
        // Texture, renderer, surface: each is released before the one it depends on.
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Must run before drawing: neither SDL_RenderCopyExF nor TurnedCopies::draw is handed the
    // blend mode, scaling or tint, so the texture is the only place they are given.
    void prepare(const Case& c) {
        SDL_SetTextureBlendMode(picture, c.blend);
        SDL_SetTextureScaleMode(picture, c.scaling);
        SDL_SetTextureColorMod(picture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(picture, c.tint.a);
    }
    // Every pixel as RGBA32, whatever the frame's layout.
    std::vector<Uint32> rgba() {
        // Queued draws must land before the surface is read. The converted pixels are then taken
        // as one unbroken run of kSide * kSide values, which needs rows without padding.
        SDL_RenderFlush(renderer);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        std::vector<Uint32> out(static_cast<Uint32*>(s->pixels),
                                static_cast<Uint32*>(s->pixels) + kSide * kSide);
        SDL_FreeSurface(s);
        return out;
    }
};

class TurnedCopiesTest : public ::testing::TestWithParam<Case> {};

// Draws the same case twice, by SDL into an RGBA32 frame and through TurnedCopies into a
// kSoftwareFormat frame, and compares them once both are RGBA32.
TEST_P(TurnedCopiesTest, BlendAsSdlDidIntoAnRgbaFrame) {
    const Case& c = GetParam();
    // Leaves 3 columns and 2 rows of the 30 x 20 picture on either side, so sampling outside the
    // cut-out would bring in pixels that differ.
    const SDL_Rect src{3, 2, 24, 16};
    const SDL_Rect whole{0, 0, kSide, kSide};

    Frame before(SDL_PIXELFORMAT_RGBA32);
    before.prepare(c);
    SDL_RenderSetClipRect(before.renderer, &whole);
    // The null centre makes SDL turn the copy about the middle of `dst`. The quarter turn's 24 x
    // 16 rectangle at 40.5,30.5 has its middle at 52.5,38.5, so it covers 44.5 to 60.5 across and
    // 26.5 to 50.5 down.
    SDL_RenderCopyExF(before.renderer, before.picture, &src, &c.dst, c.angle, nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
    const std::vector<Uint32> expected = before.rgba();

    Frame now(kSoftwareFormat);
    now.prepare(c);
    SDL_RenderSetClipRect(now.renderer, &whole);
    TurnedCopies copies(now.renderer, SDL_PIXELFORMAT_RGBA32);
    copies.draw(now.picture, src, c.dst, c.angle, static_cast<SDL_RendererFlip>(c.flip), whole);
    copies.endFrame();
    // A single draw is enough to have a copy prepared here, and the end of the frame it was drawn
    // in keeps it.
    EXPECT_EQ(copies.prepared(), 1u);
    EXPECT_EQ(now.rgba(), expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. The turns are all multiples of 90 degrees; fractional places and changed sizes test
// the rounding. The last shape ends at 16.4,12.7, so only its lower right part is seen.
INSTANTIATE_TEST_SUITE_P(Shapes, TurnedCopiesTest,
                         ::testing::Values(Case{"UpsideDownAndSquashed",
                                                {30.6f, 40.2f, 24, 6.4f},
                                                0,
                                                SDL_FLIP_VERTICAL,
                                                SDL_BLENDMODE_BLEND,
                                                {255, 255, 255, 255},
                                                SDL_ScaleModeLinear},
                                           Case{"MirroredAndStretched",
                                                {20.3f, 10.9f, 40, 16},
                                                0,
                                                SDL_FLIP_HORIZONTAL,
                                                SDL_BLENDMODE_BLEND,
                                                {120, 255, 60, 170},
                                                SDL_ScaleModeNearest},
                                           Case{"QuarterTurn",
                                                {40.5f, 30.5f, 24, 16},
                                                90,
                                                SDL_FLIP_NONE,
                                                SDL_BLENDMODE_BLEND,
                                                {255, 255, 255, 255},
                                                SDL_ScaleModeNearest},
                                           Case{"HalfTurnMirroredAdded",
                                                {50.2f, 60.7f, 24, 16},
                                                180,
                                                SDL_FLIP_HORIZONTAL,
                                                SDL_BLENDMODE_ADD,
                                                {255, 255, 255, 200},
                                                SDL_ScaleModeNearest},
                                           Case{"ThreeQuartersStretchedFaded",
                                                {30, 30, 36, 12},
                                                270,
                                                SDL_FLIP_NONE,
                                                SDL_BLENDMODE_BLEND,
                                                {255, 255, 255, 90},
                                                SDL_ScaleModeLinear},
                                           Case{"PastTheLeftAndTopEdges",
                                                {-7.6f, -3.3f, 24, 16},
                                                0,
                                                SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
                                                SDL_BLENDMODE_BLEND,
                                                {255, 255, 255, 255},
                                                SDL_ScaleModeNearest}),
                         [](const auto& info) { return info.param.name; });

TEST(TurnedCopiesShapes, AShapeNotDrawnInAFrameIsDropped) {
    Frame now(kSoftwareFormat);
    const SDL_Rect whole{0, 0, kSide, kSide};
    // Declared after the frame, so it goes before the renderer it draws with.
    TurnedCopies copies(now.renderer, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect src{0, 0, 30, 20};
    const SDL_FRect dst{10, 10, 30, 8};
    copies.draw(now.picture, src, dst, 0, SDL_FLIP_VERTICAL, whole);
    // The same shape again within one frame must share the first one's copy: the count below is
    // one, not two.
    copies.draw(now.picture, src, dst, 0, SDL_FLIP_VERTICAL, whole);
    copies.endFrame();
    EXPECT_EQ(copies.prepared(), 1u);
    // A frame in which nothing was drawn: a single one is enough to drop the copy.
    copies.endFrame();
    EXPECT_EQ(copies.prepared(), 0u);
}

}  // namespace turned_copies_test
}  // namespace
