// Mirrored sprites drawn from prepared twins must give the pixels of SDL's own mirroring.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/native_format.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/sprite.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace mirrored_twins_test {

namespace fs = std::filesystem;
using engine::render::kSoftwareFormat;

// Serves as the side of both the design area and the frame, so one design unit is one pixel, there
// are no bars, and the plain SDL calls need only turn y over.
constexpr int kFrame = 64;

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Case {
    std::string name;
    bool flipX, flipY;
    engine::Color3 tint;
    std::uint8_t opacity;
};

class MirroredTwinsTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("mirrored_twins_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // A sheet of two 16 x 12 cells whose every pixel differs, alpha included.
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 32, 12, 32, SDL_PIXELFORMAT_RGBA32);
        // No channel wraps over the sheet: at the far corner (31, 11) they are 248, 220, 162 and
        // 237. A pixel copied from the wrong column or row therefore shows up as a difference.
        for (int y = 0; y < sheet->h; ++y)
            for (int x = 0; x < sheet->w; ++x)
                static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] =
                    SDL_MapRGBA(sheet->format, static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 20),
                                static_cast<Uint8>(255 - x * 3), static_cast<Uint8>(40 + x * 6 + y));
        ASSERT_EQ(IMG_SavePNG(sheet, (dir_ / "sheet.png").string().c_str()), 0);
        SDL_FreeSurface(sheet);
        eng_.assets().setRoot(dir_.string());
        eng_.director().setDesignResolution({kFrame, kFrame});
        eng_.director().setFrameSize({kFrame, kFrame});
    }
    void TearDown() override { fs::remove_all(dir_); }

    engine::Engine eng_;
    fs::path dir_;
};

// Copies row by row because the pitch may be wider than the pixels. The result has no padding, so
// two surfaces can be compared with ==. It takes four bytes a pixel, so only 32-bit surfaces may
// be passed.
std::vector<Uint32> pixelsOf(SDL_Surface* s) {
    std::vector<Uint32> out(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y * s->w)], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return out;
}

TEST_P(MirroredTwinsTest, DrawTheSamePixelsAsSdlMirroring) {
    const Case& c = GetParam();
    auto scene = engine::Scene::create("Twins");
    // The second cell, at a position off the pixel grid, over a first unmirrored sprite.
    auto under = engine::Sprite::create("sheet.png", engine::Rect(0, 0, 16, 12));
    under->setPosition(30, 30);
    scene->addChild(under);
    auto s = engine::Sprite::create("sheet.png", engine::Rect(16, 0, 16, 12));
    s->setPosition(33.4f, 28.7f);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    scene->addChild(s);
    eng_.director().runWithScene(scene);
    engine::render::OffscreenTarget target({kFrame, kFrame}, eng_.assets());
    ASSERT_TRUE(target.ok());
    target.draw(eng_.director());
    target.draw(eng_.director());  // twins made; drawn from them

    // The same two draws in plain SDL calls, mirrored by SDL itself.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, kSoftwareFormat);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    // Texture and output both use kSoftwareFormat, so the words compared at the end have the same
    // channel order as long as the target's surface uses it too.
    SDL_Texture* t = engine::render::makeTexture(r, eng_.assets().picture("sheet.png"), kSoftwareFormat);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect clip{0, 0, kFrame, kFrame};
    SDL_RenderSetClipRect(r, &clip);
    const SDL_Rect first{0, 0, 16, 12}, second{16, 0, 16, 12};
    // Sprites are placed by their centre with y upwards, SDL copies by their top-left corner with
    // y downwards. Half the 16 x 12 cell comes off: x is 30 - 8 = 22 and y is 64 - 30 - 6 = 28.
    // The second lands at about (25.4, 29.3), keeping its fractions.
    const SDL_FRect firstAt{30 - 8, kFrame - 30 - 6, 16, 12};
    const SDL_FRect secondAt{33.4f - 8, kFrame - 28.7f - 6, 16, 12};
    SDL_RenderCopyExF(r, t, &first, &firstAt, 0, nullptr, SDL_FLIP_NONE);
    // Set between the two copies so that tint and fade reach only the second; the sprite
    // underneath stays untinted.
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.opacity);
    // The two flags are separate bits, so the case with both flips gives 1 | 2 = 3, which the cast
    // hands to SDL as one value.
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, &second, &secondAt, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // SDL may hold render commands back in a queue; without the flush the surface could be read
    // before the copies have reached it.
    SDL_RenderFlush(r);

    EXPECT_EQ(pixelsOf(target.surface()), pixelsOf(out));
    // The texture goes before its renderer, which would otherwise free it first, and the surface
    // goes last because the renderer draws into it.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

INSTANTIATE_TEST_SUITE_P(Flips, MirroredTwinsTest,
                         ::testing::Values(Case{"LeftToRight", true, false, {255, 255, 255}, 255},
                                           Case{"UpsideDown", false, true, {255, 255, 255}, 255},
                                           Case{"BothTintedAndFaded", true, true, {90, 200, 255}, 130}),
                         [](const auto& info) { return info.param.name; });

}  // namespace mirrored_twins_test
}  // namespace
