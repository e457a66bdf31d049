// Turned pictures prepared once must draw the very pixels SDL's triangles draw, frame after frame.
#include "engine/render/turned_cells.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/native_format.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace turned_cells_test {

using engine::render::kSoftwareFormat;
using engine::render::TurnedCells;

// Large enough that a 48 x 40 picture fits well inside, while the sweep below, with centres from
// -20 to about 167, still crosses the edges.
constexpr int kSide = 160;

// A software renderer over its own surface, with a striped background and a picture whose
// alpha and colour vary across it, so that every rounding in the blending shows.
struct Canvas {
    // Initialised in the order written: the renderer draws straight into the surface's memory, so
    // the surface has to exist first.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, kSoftwareFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* picture = nullptr;

    Canvas() {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 48, 40, 32, kSoftwareFormat);
        // Red, green and blue stay within a byte (x * 5 ends at 235, y * 6 at 234), but alpha
        // wraps: at (47, 39) it is 446 % 256 = 190. So faint and strong pixels lie close together.
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x)
                static_cast<Uint32*>(p->pixels)[y * p->pitch / 4 + x] =
                    SDL_MapRGBA(p->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 6),
                                static_cast<Uint8>(200 - x), static_cast<Uint8>((x * 7 + y * 3) % 256));
        picture = engine::render::makeTexture(renderer, p, kSoftwareFormat);
        SDL_FreeSurface(p);
    }
    ~Canvas() {
        // The texture belongs to the renderer and the renderer writes to the surface, so they go
        // in the reverse order of their making.
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Repaints the background and leaves `clip` set for the draws that follow. The stripes are
    // written straight to memory, which no clip or blend mode affects, so whatever an earlier
    // frame drew is wholly replaced. Red is 0 for x from 0 to 7, 120 from 8 to 15, and so on; blue
    // is the row number.
    void clear(const SDL_Rect& clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                    surface->format, static_cast<Uint8>((x / 8) % 2 * 120), 40, static_cast<Uint8>(y), 255);
        SDL_RenderSetClipRect(renderer, &clip);
    }
    // Flushes first, as SDL may still hold queued draws, then copies row by row, because the
    // surface's pitch may be wider than its pixels. The values stay in the surface's own layout,
    // so they compare only with another Canvas.
    std::vector<Uint32> pixels() {
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y * kSide)],
                        static_cast<Uint8*>(surface->pixels) + y * surface->pitch, kSide * 4);
        return out;
    }
};

// How many pixels differ, and the first of them, so a failure says where.
std::string differences(const std::vector<Uint32>& got, const std::vector<Uint32>& want) {
    std::size_t count = 0, first = 0;
    // The count goes up only on a difference, and `first` is set only while it was still zero. An
    // index splits back into a place by the side: 325 is 5,2, since 325 = 2 * 160 + 5. Both
    // vectors must have the same length.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && count++ == 0) first = i;
    if (count == 0) return "none";
    std::string out = std::to_string(count) + " pixels, first at " + std::to_string(first % kSide) + "," +
                      std::to_string(first / kSide);
    char values[40];
    std::snprintf(values, sizeof values, ": %08x, not %08x", got[first], want[first]);
    return out + values;
}

// One way of placing the picture: x and y are where its centre lands, in output pixels, and the
// colour goes to all four corners, where it tints and fades the picture.
struct Case {
    std::string name;
    float x, y, degrees, scale;
    SDL_BlendMode blend;
    SDL_Color colour;
    SDL_Rect clip;
};

// Turns and scales the picture's corners about its centre, clockwise on screen as y grows
// downwards. At 0 degrees and scale 1, a centre of 60,70 puts corner (0, 0) at 36,50; at 90
// degrees it goes to 80,46. The order is top left, top right, bottom left, bottom right, which the
// index lists in the tests depend on.
std::array<SDL_Vertex, 4> corners(const Case& c) {
    const float r = c.degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(r) * c.scale, sn = std::sin(r) * c.scale;
    auto at = [&](float u, float v) {
        const float dx = (u - 0.5f) * 48, dy = (v - 0.5f) * 40;
        return SDL_FPoint{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    };
    return {{{at(0, 0), c.colour, {0, 0}},
             {at(1, 0), c.colour, {1, 0}},
             {at(0, 1), c.colour, {0, 1}},
             {at(1, 1), c.colour, {1, 1}}}};
}

TEST(TurnedCellsTest, PreparedPicturesDrawTheTrianglesOwnPixels) {
    const SDL_Rect whole{0, 0, kSide, kSide};
    // The fractional centres and odd angles put edges between pixels, where rounding decides what
    // is covered. The clipped case spans roughly 40 to 100 across and 38 to 103 down, so its 40 x
    // 30 clip cuts it on all four sides.
    const std::vector<Case> cases = {
        {"added, a fraction off the grid",
         60.37f,
         71.81f,
         33,
         1.0f,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 255},
         whole},
        {"added, tinted and faded", 80.5f, 60.25f, 7, 1.3f, SDL_BLENDMODE_ADD, {200, 90, 255, 140}, whole},
        {"near a quarter turn, shrunk",
         40.01f,
         100.99f,
         89.5f,
         0.7f,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 255},
         whole},
        {"blended, tinted and faded: drawn directly",
         80.5f,
         60.25f,
         7,
         1.3f,
         SDL_BLENDMODE_BLEND,
         {200, 90, 255, 140},
         whole},
        {"cut by the clip rectangle",
         70.2f,
         70.7f,
         290.5f,
         1.1f,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 200},
         {50, 55, 40, 30}},
        {"past the right and bottom edges",
         150.6f,
         148.3f,
         45,
         1.2f,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 255},
         whole},
        {"past the left and top edges",
         5.5f,
         -3.7f,
         20,
         1.0f,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 255},
         whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quad = corners(c);
        Canvas reference;
        reference.clear(c.clip);
        SDL_SetTextureBlendMode(reference.picture, c.blend);
        // Two triangles sharing the diagonal from top right to bottom left. The split matters:
        // with additive blending, a pixel on that diagonal drawn twice or missed would show.
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(reference.renderer, reference.picture, quad.data(), 4, kIndices, 6);
        const std::vector<Uint32> expected = reference.pixels();

        Canvas canvas;
        // Declared after the canvas, so it is destroyed first, while the renderer it was given
        // still exists.
        TurnedCells turned(canvas.renderer, kSoftwareFormat);
        SDL_SetTextureBlendMode(canvas.picture, c.blend);
        // First frame drawn directly, the second prepares, the third copies what was prepared.
        for (int frame = 0; frame < 3; ++frame) {
            canvas.clear(c.clip);
            turned.draw(canvas.picture, quad, c.blend, c.clip);
            turned.endFrame();
            EXPECT_EQ(differences(canvas.pixels(), expected), "none") << "frame " << frame;
        }
        // The case's name decides what is expected: one containing "directly" must cause no
        // preparation at all. The others must count exactly one over three frames, which shows
        // that the third reused the second's work. Keep the word when renaming a case.
        const bool direct = c.name.find("directly") != std::string::npos;
        EXPECT_EQ(turned.preparations(), direct ? 0u : 1u);
    }
}

// A sweep of places (either side of the output's edges), angles and sizes: every prepared copy
// must match the triangles to the pixel.
TEST(TurnedCellsTest, PreparedCopiesMatchTheTrianglesAnywhere) {
    const SDL_Rect whole{0, 0, kSide, kSide};
    int mismatches = 0;
    // Each step changes everything at once: i = 10 gives centre -4.27,77.93, angle 130.5 and scale
    // 0.8. The added half degree keeps every angle off the exact quarter turns.
    for (int i = 0; i < 120; ++i) {
        const Case c{"",
                     -20.0f + static_cast<float>(i) * 1.573f,
                     -10.0f + static_cast<float>(i % 7) * 29.31f,
                     static_cast<float>(i * 13 % 360) + 0.5f,
                     0.8f + static_cast<float>(i % 5) * 0.1f,
                     SDL_BLENDMODE_ADD,
                     {255, 255, 255, 255},
                     whole};
        const auto quad = corners(c);
        Canvas reference;
        reference.clear(whole);
        SDL_SetTextureBlendMode(reference.picture, c.blend);
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(reference.renderer, reference.picture, quad.data(), 4, kIndices, 6);
        Canvas canvas;
        TurnedCells turned(canvas.renderer, kSoftwareFormat);
        SDL_SetTextureBlendMode(canvas.picture, c.blend);
        // Only the pixels of the last frame are compared, when the prepared copy is in use.
        for (int frame = 0; frame < 3; ++frame) {
            canvas.clear(whole);
            turned.draw(canvas.picture, quad, c.blend, whole);
            turned.endFrame();
        }
        // Holds even for a copy wholly outside the output: at i = 0 the picture's right edge is
        // near x = -0.7, yet one preparation is expected.
        EXPECT_EQ(turned.preparations(), 1u);
        if (differences(canvas.pixels(), reference.pixels()) != "none") ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TurnedCellsTest, ACopyMovedByWholePixelsDrawsTheTrianglesThere) {
    const SDL_Rect whole{0, 0, kSide, kSide};
    Case c{"", 40.3f, 50.6f, 23, 1.1f, SDL_BLENDMODE_ADD, {255, 255, 255, 255}, whole};
    Canvas canvas;
    TurnedCells turned(canvas.renderer, kSoftwareFormat);
    SDL_SetTextureBlendMode(canvas.picture, c.blend);
    // Two frames at the first place, just to get the copy prepared. What they leave on the canvas
    // does not matter, as it is cleared before the comparison.
    for (int frame = 0; frame < 2; ++frame) {
        turned.draw(canvas.picture, corners(c), c.blend, whole);
        turned.endFrame();
    }
    // Whole steps keep the fractions: 40.3,50.6 becomes 77.3,21.6, so the same pixels are covered,
    // only elsewhere. The copy was prepared wholly inside the output, but its top now lies near y
    // = -9, so cutting at the edge is tested too.
    c.x += 37;
    c.y -= 29;
    Canvas reference;
    reference.clear(whole);
    SDL_SetTextureBlendMode(reference.picture, c.blend);
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    const auto moved = corners(c);
    SDL_RenderGeometry(reference.renderer, reference.picture, moved.data(), 4, kIndices, 6);
    canvas.clear(whole);
    turned.draw(canvas.picture, moved, c.blend, whole);
    EXPECT_EQ(differences(canvas.pixels(), reference.pixels()), "none");
    // Still one: the move reused the copy instead of preparing another.
    EXPECT_EQ(turned.preparations(), 1u);
}

TEST(TurnedCellsTest, APictureThatTurnsEveryFrameIsNeverPrepared) {
    Canvas canvas;
    TurnedCells turned(canvas.renderer, kSoftwareFormat);
    const SDL_Rect whole{0, 0, kSide, kSide};
    for (int frame = 0; frame < 5; ++frame) {
        // The angle runs 30, 33, 36, 39, 42, so no two frames in a row ask for the same turn and
        // preparing would be wasted work.
        Case c{
            "",   60, 70, 30.0f + static_cast<float>(frame) * 3, 1, SDL_BLENDMODE_ADD, {255, 255, 255, 255},
            whole};
        turned.draw(canvas.picture, corners(c), c.blend, whole);
        turned.endFrame();
    }
    EXPECT_EQ(turned.preparations(), 0u);
    EXPECT_EQ(turned.prepared(), 0u);
}

TEST(TurnedCellsTest, HalvesOfAPictureNoLongerDrawnAreDropped) {
    Canvas canvas;
    TurnedCells turned(canvas.renderer, kSoftwareFormat);
    const SDL_Rect whole{0, 0, kSide, kSide};
    const Case c{"", 60.5f, 70.5f, 30, 1, SDL_BLENDMODE_ADD, {255, 255, 255, 255}, whole};
    for (int frame = 0; frame < 2; ++frame) {
        turned.draw(canvas.picture, corners(c), c.blend, whole);
        turned.endFrame();
    }
    // What is held at this moment, unlike preparations(), which counts the work done so far.
    EXPECT_EQ(turned.prepared(), 1u);
    turned.endFrame();  // a frame without it
    EXPECT_EQ(turned.prepared(), 0u);
}

}  // namespace turned_cells_test
}  // namespace
