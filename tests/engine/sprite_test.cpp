// Sprites take their size from the picture or the cut-out, headless.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;

// The engine is only given a folder of pictures: no scene is run and no target is made, so sizes
// must come from the files alone.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("sprite_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The pixels are never looked at. What counts is that the sides differ, so that a swapped
        // width and height would show.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "wide.png").string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        eng_.assets().setRoot(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Expects the name exactly as it was given to the sprite, relative to the asset root.
    bool listedMissing(const std::string& name) {
        const auto& missing = eng_.assets().missing();
        return std::find(missing.begin(), missing.end(), name) != missing.end();
    }

    std::filesystem::path dir_;
    engine::Engine eng_;
};

TEST_F(SpriteTest, WholePictureGivesThePictureSize) {
    auto sprite = Sprite::create("wide.png");
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 20, 10));
    EXPECT_FALSE(sprite->hasCutOut());
}

TEST_F(SpriteTest, CutOutGivesItsOwnSizeAndAWholePictureClearsIt) {
    // The cut-out is x, y, width, height, so the size is 6 x 5 wherever in the sheet it starts.
    auto sprite = Sprite::create("wide.png", {4, 2, 6, 5});
    EXPECT_EQ(sprite->contentSize(), Size(6, 5));
    EXPECT_TRUE(sprite->hasCutOut());
    sprite->setTextureRect({0, 0, 3, 3});
    EXPECT_EQ(sprite->contentSize(), Size(3, 3));
    // Without a rectangle the call drops the old cut-out, and the size goes back to the full 20 x
    // 10.
    sprite->setPicture("wide.png");
    EXPECT_FALSE(sprite->hasCutOut());
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
}

TEST_F(SpriteTest, MissingPictureMakesAPlaceholderSizedSpriteAndIsListed) {
    auto sprite = Sprite::create("nowhere.png");
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));
    EXPECT_TRUE(listedMissing("nowhere.png"));
    // A missing sheet is listed even when a cut-out gives the size.
    auto cut = Sprite::create("wide.png", {0, 0, 2, 2});
    // The cut-out already supplies the size, so the sheet need not be opened to measure it, and a
    // missing file has to be noticed separately.
    cut->setPicture("no_sheet.png", {0, 0, 4, 4});
    EXPECT_EQ(cut->contentSize(), Size(4, 4));
    EXPECT_TRUE(listedMissing("no_sheet.png"));
}

TEST_F(SpriteTest, InternedNameShowsItsSheetWhateverSetThePictureBefore) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 30, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "tall.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    // One interned name serves several steps, so any shortcut taken for a name seen before is put
    // to use.
    const engine::PictureName tall("tall.png");
    auto sprite = Sprite::create("wide.png", {0, 0, 2, 2});
    // Each step: how the picture is set, then the sheet shown after it.
    const struct {
        const char* how;
        // The functions capture sprite and tall by reference, so both must outlive the table.
        std::function<void()> set;
        const char* shows;
    } steps[] = {
        {"interned",
         [&] {
             sprite->setPicture(tall, {0, 0, 5, 5});
         },
         "tall.png"},
        {"interned again",
         [&] {
             sprite->setPicture(tall, {5, 0, 5, 5});
         },
         "tall.png"},
        {"by name, a cut-out",
         [&] {
             sprite->setPicture("wide.png", {0, 0, 3, 3});
         },
         "wide.png"},
        {"interned after a name",
         [&] {
             sprite->setPicture(tall, {1, 1, 4, 4});
         },
         "tall.png"},
        {"by name, whole", [&] { sprite->setPicture("wide.png"); }, "wide.png"},
        {"interned after a whole",
         [&] {
             sprite->setPicture(tall, {0, 0, 6, 7});
         },
         "tall.png"},
    };
    // All steps act on the same sprite, each starting from the state the previous one left. Their
    // order is therefore part of the test: it covers interned to interned, interned to named and
    // back again.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        step.set();
        EXPECT_EQ(sprite->file(), step.shows);
    }
    // The rectangle of the last step remains in force.
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 6, 7));
    EXPECT_EQ(sprite->contentSize(), Size(6, 7));
    // A missing sheet is listed on its first interned use as well.
    sprite->setPicture(engine::PictureName("gone_sheet.png"), {0, 0, 4, 4});
    EXPECT_EQ(sprite->file(), "gone_sheet.png");
    EXPECT_TRUE(listedMissing("gone_sheet.png"));
}

// Every engine's asset cache learns of a sheet a sprite switches to, though the name was interned
// and measured under an engine before it.
TEST(SpriteInLaterEngine, InternedSheetIsMeasuredByEachCache) {
    // Lives outside the loop, so the second engine meets a name that was already used under the
    // first.
    const engine::PictureName sheet("sheet_of_a_later_engine.png");
    for (int run = 0; run < 2; ++run) {
        engine::Engine eng;
        // The sprite starts on another sheet, so the next line is a real switch of picture.
        auto sprite = Sprite::create("first.png", {0, 0, 2, 2});
        sprite->setPicture(sheet, {0, 0, 4, 4});
        // In the second pass this list belongs to a new cache, so the sheet must be reported
        // afresh even though the first engine had already looked for it.
        const auto& missing = eng.assets().missing();
        EXPECT_NE(std::find(missing.begin(), missing.end(), sheet.str()), missing.end()) << "run " << run;
    }
}

// Needs every engine made by earlier tests to be gone, which holds as long as each one dies with
// its fixture or scope.
TEST(SpriteWithoutEngine, UsesThePlaceholderSize) {
    ASSERT_FALSE(engine::Engine::exists());
    // With no engine there is no asset cache to ask, so the name is accepted and the size falls
    // back to the 8 x 8 given for a missing picture.
    EXPECT_EQ(Sprite::create("wide.png")->contentSize(), Size(8, 8));
}

}  // namespace
