// Labels drawn with SDL_ttf in the stand-in pixel font, and measured by the same font.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"

namespace {

using engine::Label;
using engine::LabelPtr;

// The game's font is not in this (empty) asset folder, so the stand-in draws every label.
class RenderLabelTest : public ::testing::Test {
  protected:
    // The folder name carries the process id, so test processes running side by side do not share
    // it. Design and frame are both 64 x 32, so one design unit is one output pixel and a label's
    // contentSize can be compared directly with bounds counted in pixels.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("render_label_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng_.assets().setRoot(dir_.string());
        eng_.director().setDesignResolution({64, 32});
        eng_.director().setFrameSize({64, 32});
        scene_ = engine::Scene::create("Labels");
        eng_.director().runWithScene(scene_);
        // The measurer belongs to the Label class rather than to eng_, so it would outlive this
        // fixture and reach later tests if TearDown did not clear it.
        engine::render::installLabelMeasurer();
    }
    void TearDown() override {
        target_.reset();
        engine::Label::setMeasurer({});
        std::filesystem::remove_all(dir_);
    }

    // (32, 16) is the middle of the 64 x 32 area. The scene holds the label from here on, and the
    // returned pointer lets a test change it between draws.
    LabelPtr label(const std::string& text, float size = 16) {
        LabelPtr l = Label::create(text, "PixelMplus10-Regular", size);
        l->setPosition(32, 16);
        scene_->addChild(l);
        return l;
    }

    // The target is made once per test and kept, so the label pictures and their rebuild count
    // carry over from one draw to the next. A failed ASSERT leaves this helper but not the test
    // that called it.
    void draw() {
        if (!target_)
            target_ =
                std::make_unique<engine::render::OffscreenTarget>(eng_.director().frameSize(), eng_.assets());
        ASSERT_TRUE(target_->ok());
        target_->draw(eng_.director());
    }

    // The pixel at column x, row y as red, green, blue, alpha, whatever the output's layout.
    static std::array<Uint8, 4> rgba(SDL_Surface* s, int x, int y) {
        Uint32 value = 0;
        // Rows are stepped by pitch because they may be padded, and the factor 4 requires a
        // surface with four bytes per pixel. Copying the bytes avoids an unaligned read.
        std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, sizeof value);
        std::array<Uint8, 4> out{};
        SDL_GetRGBA(value, s->format, &out[0], &out[1], &out[2], &out[3]);
        return out;
    }

    // Bounds (columns, rows) of the pixels that are not black; empty when none is.
    SDL_Rect ink(bool (*keep)(const Uint8*) = [](const Uint8* p) { return p[0] + p[1] + p[2] > 0; }) const {
        SDL_Surface* s = target_->surface();
        // The bounds start inside out, so the first kept pixel sets all four of them, and x1 stays
        // -1 when no pixel is kept.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (keep(rgba(s, x, y).data())) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the + 1: ink in columns 3 to 5 gives a width of 3.
        return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    // Members are destroyed in reverse order, so with eng_ declared first the target built from
    // its assets goes before it.
    engine::Engine eng_;
    engine::ScenePtr scene_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::render::OffscreenTarget> target_;
};

TEST_F(RenderLabelTest, TextDrawsInkInsideItsMeasuredBox) {
    LabelPtr l = label("AB");
    draw();
    const SDL_Rect drawn = ink();
    ASSERT_GT(drawn.w, 0) << "the label drew nothing";
    // The box is the measured one, centred on (32, 16): ink lies inside it and spans most of it.
    const engine::Size box = l->contentSize();
    // A box 16 wide would span columns 24 to 40.
    const float left = 32 - box.width / 2, top = 16 - box.height / 2;
    EXPECT_GE(drawn.x, left);
    EXPECT_LE(drawn.x + drawn.w, left + box.width);
    EXPECT_GE(drawn.y, top);
    EXPECT_LE(drawn.y + drawn.h, top + box.height);
    // The shares are below one because glyphs leave blank margins inside their measured box.
    EXPECT_GE(drawn.w, box.width * 0.6f);
    EXPECT_GE(drawn.h, box.height * 0.5f);
}

TEST_F(RenderLabelTest, FillTakesTheColourAndOutlineItsOwnColourAround) {
    LabelPtr l = label("I");
    l->setColor({255, 0, 0});
    l->setOutline({0, 0, 255}, 2);
    draw();
    // The thresholds keep nearly pure red or blue, so edge pixels that mix the two count for
    // neither.
    const SDL_Rect red = ink([](const Uint8* p) { return p[0] > 200 && p[2] < 50; });
    const SDL_Rect blue = ink([](const Uint8* p) { return p[2] > 200 && p[0] < 50; });
    // An empty result is a rectangle at (0, 0), which would pass the "further left" and "further
    // up" checks below, so both colours must be found first.
    ASSERT_GT(red.w, 0);
    ASSERT_GT(blue.w, 0);
    // The outline surrounds the fill: its bounds reach further on every side.
    EXPECT_LT(blue.x, red.x);
    EXPECT_LT(blue.y, red.y);
    EXPECT_GT(blue.x + blue.w, red.x + red.w);
    EXPECT_GT(blue.y + blue.h, red.y + red.h);
}

TEST_F(RenderLabelTest, PictureIsRebuiltOnlyWhenTheTextOrLookChanges) {
    LabelPtr l = label("12");
    draw();
    // This reference stays valid through the test because draw() keeps the same target.
    const engine::render::LabelTextures& labels = target_->drawer().labels();
    EXPECT_EQ(labels.rebuildCount(), 1u);
    // Drawing again, moving, tinting or fading it needs no new picture.
    l->setPosition(20, 10);
    l->setColor({10, 200, 30});
    l->setOpacity(100);
    draw();
    draw();
    EXPECT_EQ(labels.rebuildCount(), 1u);
    l->setText("345");
    draw();
    EXPECT_EQ(labels.rebuildCount(), 2u);
    // A counter set again to the number it shows keeps its picture.
    l->setText("345");
    draw();
    EXPECT_EQ(labels.rebuildCount(), 2u);
    // The outline is part of the rendered picture, unlike the tint above, so changing it costs a
    // rebuild.
    l->setOutline({0, 0, 0}, 3);
    draw();
    EXPECT_EQ(labels.rebuildCount(), 3u);
    draw();
    EXPECT_EQ(labels.rebuildCount(), 3u);
}

TEST_F(RenderLabelTest, PictureOfARemovedLabelIsNotReusedByANewOne) {
    // No pointer is kept here, so once the scene drops the label it can be destroyed and its
    // address given to the next one, which must still get its own picture.
    label("AAAA");
    draw();
    scene_->removeAllChildren();
    LabelPtr fresh = label("B");
    draw();
    EXPECT_EQ(target_->drawer().labels().rebuildCount(), 2u);
    const SDL_Rect drawn = ink();
    // Four letters left over from the old picture would be wider than the box measured for "B".
    EXPECT_LE(drawn.w, static_cast<int>(fresh->contentSize().width));
}

TEST(LabelMeasure, MeasuresWithTheRealFontWithoutAWindow) {
    // Tests that ran earlier in this process must have left SDL's video subsystem shut down, or
    // this precondition fails.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    engine::Engine eng;
    engine::render::installLabelMeasurer();
    const LabelPtr one = Label::create("W", "PixelMplus10-Regular", 16);
    const LabelPtr two = Label::create("WW", "PixelMplus10-Regular", 16);
    const LabelPtr lines = Label::create("W\nW", "PixelMplus10-Regular", 16);
    const LabelPtr crlf = Label::create("W\r\nW", "PixelMplus10-Regular", 16);
    const LabelPtr wide = Label::create("妖精", "PixelMplus10-Regular", 16);
    const LabelPtr outlined = Label::create("W", "PixelMplus10-Regular", 16);
    outlined->setOutline({0, 0, 0}, 4);
    const engine::Size w = one->contentSize();
    ASSERT_GT(w.width, 0);
    ASSERT_GT(w.height, 0);
    EXPECT_EQ(two->contentSize().width, 2 * w.width);
    EXPECT_EQ(lines->contentSize().width, w.width);
    // Two pixels of slack allow for line spacing a little tighter than the font height: a height
    // of 16 requires at least 30.
    EXPECT_GE(lines->contentSize().height, 2 * w.height - 2);
    // The carriage return must add neither width nor a further line.
    EXPECT_EQ(crlf->contentSize(), lines->contentSize());
    EXPECT_GT(wide->contentSize().width, two->contentSize().width * 0.9f);  // CJK glyphs are full width
    // An outline of 4 widens the box on both sides, so each dimension grows by 8.
    EXPECT_EQ(outlined->contentSize(), engine::Size(w.width + 8, w.height + 8));
    // A new point size is measured again.
    one->setPointSize(32);
    // The size doubles from 16 to 32, and asking for 1.5 times leaves room for rounding in the
    // glyph widths.
    EXPECT_GT(one->contentSize().width, w.width * 1.5f);
    engine::Label::setMeasurer({});
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(LabelMeasure, UnreadableFontFallsBackToTheStandIn) {
    engine::render::TextStyle broken{"/nonexistent/font.ttf", 16, 0};
    engine::render::TextStyle standIn{engine::render::kStandInFontPath, 16, 0};
    EXPECT_EQ(engine::render::measureText("abc", broken), engine::render::measureText("abc", standIn));
    SDL_Surface* picture = engine::render::rasterizeText("abc", broken, false);
    ASSERT_NE(picture, nullptr);
    // The caller owns the surface it is handed and must free it.
    SDL_FreeSurface(picture);
    // Empty text gives no surface at all, so callers have to check for null before using the
    // result.
    EXPECT_EQ(engine::render::rasterizeText("", standIn, false), nullptr);
}

}  // namespace
