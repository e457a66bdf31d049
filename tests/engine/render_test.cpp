// The node tree as drawn by the software renderer, checked by its pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/sprite.hpp"

namespace {

using engine::Color3;
using engine::Node;
using engine::NodePtr;
using engine::Sprite;
using engine::SpritePtr;
using engine::Vec2;

// Every channel is 0 or 255, and the colours differ from each other by a full channel, so a
// misplaced quarter cannot pass for the right one.
constexpr Color3 kRed{255, 0, 0};
constexpr Color3 kGreen{0, 255, 0};
constexpr Color3 kBlue{0, 0, 255};
constexpr Color3 kYellow{255, 255, 0};
constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kBlack{0, 0, 0};

// Writes a w x h picture whose pixel (x, y) (top-left origin) is colour(x, y).
void writePng(const std::filesystem::path& file, int w, int h,
              const std::function<Color3(int, int)>& colour) {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which is
    // what lets the loop write them one by one.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color3 c = colour(x, y);
            // Rows start pitch bytes apart, which may be more than w * 4.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A small design area drawn 1:1 (unless a test changes the frame), with our own pictures:
// "quad.png" 4 x 4 in quarters red | green over blue | yellow, "white.png" 4 x 4 and
// "stripes.png" 2 x 1 red | blue.
class RenderTest : public ::testing::Test {
  public:
    // The test's name is part of the folder. For a parameterised test it holds a slash, as in
    // "CentrePixel/HalfOpacityOverBlack", so the path is nested and needs create_directories. The
    // pictures must exist and the asset root must be set before a test creates sprites, since
    // those take their size from the file.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("render_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise mix its pictures
        // with these.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        writePng(dir_ / "quad.png", 4, 4, [](int x, int y) {
            if (y < 2) return x < 2 ? kRed : kGreen;
            return x < 2 ? kBlue : kYellow;
        });
        writePng(dir_ / "white.png", 4, 4, [](int, int) { return kWhite; });
        writePng(dir_ / "stripes.png", 2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
        eng_.assets().setRoot(dir_.string());
        setScreen({16, 16}, {16, 16});
        scene_ = engine::Scene::create("RenderTest");
        eng_.director().runWithScene(scene_);
    }
    void TearDown() override {
        // The target was built from eng_.assets(), so it is released first, while the engine and
        // the folder still exist.
        target_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Call this before draw(), which sizes its target from the frame set at that moment.
    void setScreen(engine::Size design, engine::Size frame) {
        eng_.director().setDesignResolution(design);
        eng_.director().setFrameSize(frame);
    }

    // The position is in the parent's space with y pointing up, while pixel() counts rows
    // downwards: a 4 x 4 picture at (2, 2) in the scene covers columns 0..3 and rows 12..15.
    // Without a parent the sprite goes straight into the scene.
    SpritePtr sprite(const std::string& file, Vec2 at, float scale = 1, const NodePtr& parent = nullptr) {
        SpritePtr s = Sprite::create(file);
        s->setPosition(at);
        s->setScale(scale);
        // Nearest sampling keeps enlarged pixels pure. Smooth sampling would blend neighbouring
        // colours and break the checks that allow no tolerance.
        s->setFilter(engine::Filter::nearest);
        (parent ? parent : NodePtr(scene_))->addChild(s);
        return s;
    }

    // Each call builds a new target, so it follows a changed frame size and nothing drawn earlier
    // can show through. Replacing the target also ends the life of the previous surface, so pixels
    // must be read before the next call.
    void draw() {
        target_ =
            std::make_unique<engine::render::OffscreenTarget>(eng_.director().frameSize(), eng_.assets());
        ASSERT_TRUE(target_->ok());
        target_->draw(eng_.director());
    }

    // Pixel at column x, row y of the output (top-left origin).
    Color3 pixel(int x, int y) const {
        SDL_Surface* s = target_->surface();
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Uint32 value = 0;
        // The value is decoded through the surface's own format, so the tests do not depend on the
        // order of channels in the output.
        std::memcpy(&value, p, sizeof value);
        Color3 c;
        SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
        return c;
    }

    engine::Engine eng_;
    engine::ScenePtr scene_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::render::OffscreenTarget> target_;
};

// to_string takes each channel as a number, so a byte of 65 prints as 65 and not as the letter A.
std::string show(Color3 c) {
    std::string s(1, '(');
    s += std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ')';
    return s;
}

// The macro ends in a stream expression, so a caller can append its own text with <<. It evaluates
// its arguments several times, so they must be free of side effects. Channels are widened to int
// before subtracting, so 0 - 255 gives -255 and abs makes it 255.
#define EXPECT_COLOUR(actual, expected, tolerance)                    \
    EXPECT_TRUE(std::abs((actual).r - (expected).r) <= (tolerance) && \
                std::abs((actual).g - (expected).g) <= (tolerance) && \
                std::abs((actual).b - (expected).b) <= (tolerance))   \
        << "got " << show(actual) << ", want " << show(expected)

// ---- orientation: where each quarter of "quad.png" lands ----

struct OrientationCase {
    const char* name;
    // Runs on the finished sprite, just before drawing.
    std::function<void(Sprite&)> setUp;
    // Colours seen in the top-left, top-right, bottom-left and bottom-right quarter of the screen.
    Color3 topLeft, topRight, bottomLeft, bottomRight;
    // GoogleTest finds this by name and prints the case's label in failures instead of the raw
    // bytes of the struct.
    friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

class OrientationTest : public RenderTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, QuartersLandWhereTheTransformPutsThem) {
    const OrientationCase& c = GetParam();
    SpritePtr s = sprite("quad.png", {8, 8}, 2);  // 8 x 8 pixels, screen pixels 4..11
    // The sprite already has scale 2 here, so a case that calls setScale replaces that value and
    // does not multiply it.
    c.setUp(*s);
    draw();
    // The quarters span pixels 4..7 and 8..11 each way, so 6 and 9 lie inside them and away from
    // every edge.
    EXPECT_COLOUR(pixel(6, 6), c.topLeft, 0);
    EXPECT_COLOUR(pixel(9, 6), c.topRight, 0);
    EXPECT_COLOUR(pixel(6, 9), c.bottomLeft, 0);
    EXPECT_COLOUR(pixel(9, 9), c.bottomRight, 0);
    // This pixel lies outside the 8 x 8 picture and shows that nothing was drawn too large.
    EXPECT_COLOUR(pixel(2, 2), kBlack, 0);
}

// The colours follow the order top-left, top-right, bottom-left, bottom-right. For Clockwise90 the
// blue bottom-left quarter moves to the top-left and the red one to the top-right, which gives
// blue, red, yellow, green. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sprites, OrientationTest,
    ::testing::Values(
        OrientationCase{"Upright", [](Sprite&) {}, kRed, kGreen, kBlue, kYellow},
        OrientationCase{"FlipX", [](Sprite& s) { s.setFlipX(true); }, kGreen, kRed, kYellow, kBlue},
        OrientationCase{"FlipY", [](Sprite& s) { s.setFlipY(true); }, kBlue, kYellow, kRed, kGreen},
        OrientationCase{"FlipBoth",
                        [](Sprite& s) {
                            // Mirroring both ways equals half a turn, so each colour ends up in
                            // the opposite corner.
                            s.setFlipX(true);
                            s.setFlipY(true);
                        },
                        kYellow, kBlue, kGreen, kRed},
        OrientationCase{"Clockwise90", [](Sprite& s) { s.setRotation(90); }, kBlue, kRed, kYellow, kGreen},
        OrientationCase{"Clockwise270", [](Sprite& s) { s.setRotation(270); }, kGreen, kYellow, kRed, kBlue},
        OrientationCase{"NegativeScaleXMirrors", [](Sprite& s) { s.setScale(-2, 2); }, kGreen, kRed, kYellow,
                        kBlue},
        OrientationCase{"NegativeScaleYMirrors", [](Sprite& s) { s.setScale(2, -2); }, kBlue, kYellow, kRed,
                        kGreen},
        OrientationCase{"CutOutOfTheGreenQuarter",
                        [](Sprite& s) {
                            // The cut-out counts from the picture's top-left, so (2, 0) starts in
                            // the green quarter. Two pixels at scale 4 make 8 again, which keeps
                            // the shared sample points valid.
                            s.setTextureRect(engine::Rect(2, 0, 2, 2));
                            s.setScale(4);
                        },
                        kGreen, kGreen, kGreen, kGreen},
        OrientationCase{"CutOutOfTheBottomHalf",
                        [](Sprite& s) {
                            // A 4 x 2 cut-out needs uneven scales to fill the same 8 x 8 pixels: 4
                            // * 2 across and 2 * 4 down.
                            s.setTextureRect(engine::Rect(0, 2, 4, 2));
                            s.setScale(2, 4);
                        },
                        kBlue, kYellow, kBlue, kYellow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ParentPositionRotationAndScaleCarryToChildren) {
    NodePtr parent = Node::create();
    parent->setPosition(8, 8);
    parent->setRotation(90);
    parent->setScale(2);
    scene_->addChild(parent);
    // (2, 0) in the parent, scaled to (4, 0) and turned clockwise: (0, -4), so centred on (8, 4).
    sprite("quad.png", {2, 0}, 1, parent);
    draw();
    // Design y 0..8 is rows 8..15; the picture is turned like the parent.
    EXPECT_COLOUR(pixel(6, 10), kBlue, 0);
    // The order blue, red, yellow, green is that of the Clockwise90 case, since the child has no
    // turn of its own.
    EXPECT_COLOUR(pixel(9, 10), kRed, 0);
    EXPECT_COLOUR(pixel(6, 13), kYellow, 0);
    EXPECT_COLOUR(pixel(9, 13), kGreen, 0);
    // A turn the other way would centre the picture on design (8, 12), which covers rows 0..7 and
    // so this pixel.
    EXPECT_COLOUR(pixel(8, 4), kBlack, 0);
}

TEST_F(RenderTest, RotationByAnyAngleTurnsThePictureClockwise) {
    // The 8 x 8 square reaches 4 * sqrt(2), about 5.7 pixels, from its centre to each tip once
    // turned.
    sprite("quad.png", {8, 8}, 2)->setRotation(45);
    draw();
    // The red top-left quarter now points up, green right, yellow down, blue left.
    EXPECT_COLOUR(pixel(7, 5), kRed, 0);
    EXPECT_COLOUR(pixel(10, 7), kGreen, 0);
    EXPECT_COLOUR(pixel(8, 10), kYellow, 0);
    EXPECT_COLOUR(pixel(5, 8), kBlue, 0);
    EXPECT_COLOUR(pixel(4, 4), kBlack, 0);  // a corner of the unturned picture
}

TEST_F(RenderTest, SkewedChildOfAnUnevenlyScaledParentIsDrawnAsARhombus) {
    NodePtr parent = Node::create();
    parent->setPosition(8, 8);
    parent->setScale(1.5f, 0.75f);
    scene_->addChild(parent);
    // The child turns first and the parent stretches the result, so the tips lie about 8.5 pixels
    // away across (5.66 * 1.5) and 4.2 down (5.66 * 0.75). Pixel (11, 11) is within that bounding
    // box but outside the slanted edges, which is what tells a true rhombus from a plain
    // rectangle.
    sprite("white.png", {0, 0}, 2, parent)->setRotation(45);
    draw();
    EXPECT_COLOUR(pixel(8, 8), kWhite, 0);
    EXPECT_COLOUR(pixel(14, 8), kWhite, 0);   // stretched across
    EXPECT_COLOUR(pixel(8, 13), kBlack, 0);   // squashed down
    EXPECT_COLOUR(pixel(11, 11), kBlack, 0);  // a rhombus, not a box
}

// ---- anchor ----

struct AnchorCase {
    Vec2 anchor;
    int left, top;  // first covered column and row of the 4 x 4 picture placed at design (8, 8)
    friend void PrintTo(const AnchorCase& c, std::ostream* os) {
        *os << "anchor " << c.anchor.x << "," << c.anchor.y;
    }
};

class AnchorTest : public RenderTest, public ::testing::WithParamInterface<AnchorCase> {};

// The anchor is a fraction of the picture counted from its bottom-left. Anchor (0, 0) puts that
// corner on design (8, 8), so the picture extends right and up over columns 8..11 and rows 4..7.
// Anchor (0, 1) hangs it below the point instead, in rows 8..11.
TEST_P(AnchorTest, AnchorPointSitsOnThePosition) {
    const AnchorCase& c = GetParam();
    sprite("white.png", {8, 8})->setAnchor(c.anchor);
    draw();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= c.left && x < c.left + 4 && y >= c.top && y < c.top + 4;
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 256 of them.
            ASSERT_EQ(pixel(x, y).r, inside ? 255 : 0) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Sprites, AnchorTest,
                         ::testing::Values(AnchorCase{{0.5f, 0.5f}, 6, 6}, AnchorCase{{0, 0}, 8, 4},
                                           AnchorCase{{1, 1}, 4, 8}, AnchorCase{{0, 1}, 8, 8}));

// ---- colour, opacity and blending ----

struct ColourCase {
    const char* name;
    // Receives the running fixture and fills its scene. This works from outside the class because
    // RenderTest keeps its members public.
    std::function<void(RenderTest&)> build;
    Color3 centre;
    // Largest difference allowed per channel, since blending in 8 bits rounds.
    int tolerance;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class ColourTest : public RenderTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, CentrePixel) {
    GetParam().build(*this);
    draw();
    EXPECT_COLOUR(pixel(8, 8), GetParam().centre, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, ColourTest,
    ::testing::Values(ColourCase{"TintMultipliesThePicture",
                                 [](RenderTest& t) {
                                     // Tinting multiplies each channel: 255 * 128 / 255 = 128.
                                     t.sprite("white.png", {8, 8}, 2)->setColor({255, 128, 0});
                                 },
                                 {255, 128, 0},
                                 1},
                      ColourCase{"HalfOpacityOverBlack",
                                 [](RenderTest& t) {
                                     t.sprite("white.png", {8, 8}, 2)->setOpacity(128);
                                 },
                                 {128, 128, 128},
                                 2},
                      ColourCase{"NormalBlendingCovers",
                                 [](RenderTest& c) {
                                     // The first sprite is 16 x 16 and fills the screen as a grey
                                     // background. The second is added later with the same z, so
                                     // it is drawn over it.
                                     c.sprite("white.png", {8, 8}, 4)->setColor({100, 100, 100});
                                     c.sprite("white.png", {8, 8}, 2)->setColor({50, 60, 70});
                                 },
                                 {50, 60, 70},
                                 1},
                      ColourCase{"AdditiveBlendingAdds",
                                 [](RenderTest& c) {
                                     c.sprite("white.png", {8, 8}, 4)->setColor({100, 100, 100});
                                     auto top = c.sprite("white.png", {8, 8}, 2);
                                     top->setColor({50, 60, 70});
                                     // The sums are 100 + 50, 100 + 60 and 100 + 70, all below
                                     // 255, so no clamping hides a wrong result.
                                     top->setBlendMode(engine::BlendMode::additive);
                                 },
                                 {150, 160, 170},
                                 2},
                      ColourCase{"AdditiveBlendingWeighsBySourceAlpha",
                                 [](RenderTest& c) {
                                     c.sprite("white.png", {8, 8}, 4)->setColor({100, 100, 100});
                                     auto top = c.sprite("white.png", {8, 8}, 2);
                                     // The white is weighed by its opacity before it is added: 100
                                     // + 255 * 128 / 255 = 228. Without the weighing the sum would
                                     // stop at 255.
                                     top->setOpacity(128);
                                     top->setBlendMode(engine::BlendMode::additive);
                                 },
                                 {228, 228, 228},
                                 3},
                      ColourCase{"TintAndOpacityHoldWhenTurned",
                                 [](RenderTest& t) {
                                     auto s = t.sprite("white.png", {8, 8}, 2);
                                     // The centre pixel stays well inside the turned square, so
                                     // the expected colour is the one an upright sprite would
                                     // give.
                                     s->setRotation(30);
                                     s->setColor({255, 0, 0});
                                     s->setOpacity(128);
                                 },
                                 {128, 0, 0},
                                 3},
                      ColourCase{"AdditiveHoldsWhenTurned",
                                 [](RenderTest& c) {
                                     c.sprite("white.png", {8, 8}, 4)->setColor({100, 100, 100});
                                     auto top = c.sprite("white.png", {8, 8}, 2);
                                     // Same sums as in the upright additive case, since a turn
                                     // must not change how the colours combine.
                                     top->setRotation(30);
                                     top->setColor({50, 60, 70});
                                     top->setBlendMode(engine::BlendMode::additive);
                                 },
                                 {150, 160, 170},
                                 3},
                      ColourCase{
                          "OpacityDoesNotCascadeToChildren",
                          [](RenderTest& c) {
                              auto parent = c.sprite("white.png", {8, 8}, 1);
                              // The parent is fully transparent and tinted blue, yet the child
                              // must come out pure white, so neither its opacity nor its colour is
                              // passed on. Hiding a node with setVisible does reach its children.
                              parent->setOpacity(0);
                              parent->setColor({0, 0, 255});
                              c.sprite("white.png", {2, 2}, 1, parent);  // parent's centre, in its space
                          },
                          kWhite, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, NearestFilterKeepsHardEdgesAndSmoothBlends) {
    SpritePtr s = sprite("stripes.png", {8, 8}, 8);  // 16 x 8: red columns 0..7, blue 8..15
    draw();
    // No tolerance here: a single blended column at the border between 7 and 8 fails.
    for (int x = 0; x < 16; ++x) EXPECT_COLOUR(pixel(x, 8), x < 8 ? kRed : kBlue, 0) << "column " << x;
    s->setFilter(engine::Filter::smooth);
    draw();
    bool mixed = false;
    // One column holding both red and blue is enough, so the test does not fix how wide the blend
    // is.
    for (int x = 0; x < 16; ++x) mixed = mixed || (pixel(x, 8).r > 20 && pixel(x, 8).b > 20);
    EXPECT_TRUE(mixed) << "smooth filtering should blend the two columns";
}

// ---- visibility and drawing order ----

TEST_F(RenderTest, HiddenParentHidesItsChildren) {
    NodePtr parent = Node::create();
    scene_->addChild(parent);
    sprite("white.png", {8, 8}, 2, parent);
    SpritePtr own = sprite("white.png", {2, 2});
    parent->setVisible(false);
    // This sprite is hidden by its own flag, whereas the first stays visible itself and disappears
    // through its parent.
    own->setVisible(false);
    draw();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(pixel(x, y).r, 0) << x << "," << y;
    // The sprite under the parent returns without being touched, covering pixels 4..11, while the
    // other one stays hidden.
    parent->setVisible(true);
    draw();
    EXPECT_COLOUR(pixel(8, 8), kWhite, 0);
    EXPECT_COLOUR(pixel(14, 14), kBlack, 0);
}

struct OrderCase {
    const char* name;
    int childZ;
    Color3 seen;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class DrawingOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

// A red parent with a blue child over it: negative z goes under the parent's own picture.
TEST_P(DrawingOrderTest, ChildZAgainstTheParentsPicture) {
    SpritePtr parent = sprite("white.png", {8, 8}, 2);
    parent->setColor({255, 0, 0});
    SpritePtr child = Sprite::create("white.png");
    // (2, 2) is the centre of the 4 x 4 parent in its own space. The child inherits scale 2 and
    // covers exactly the same pixels, so the colour seen is that of whichever was drawn last.
    child->setPosition(2, 2);
    child->setColor({0, 0, 255});
    parent->addChild(child, GetParam().childZ);
    draw();
    EXPECT_COLOUR(pixel(8, 8), GetParam().seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Sprites, DrawingOrderTest,
                         ::testing::Values(OrderCase{"NegativeUnder", -1, kRed},
                                           OrderCase{"ZeroOver", 0, kBlue},
                                           OrderCase{"PositiveOver", 3, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, SiblingsDrawByZThenInsertion) {
    SpritePtr high = sprite("white.png", {8, 8}, 2);
    high->setColor({255, 0, 0});
    // Red was added first, so without this z the two later sprites would cover it.
    high->setZOrder(5);
    sprite("white.png", {8, 8}, 2)->setColor({0, 255, 0});  // z 0, added later: under
    sprite("white.png", {8, 8}, 1)->setColor({0, 0, 255});  // z 0, after the green one
    draw();
    EXPECT_COLOUR(pixel(8, 8), kRed, 0);
    // Now red is lowest, and insertion order decides between the two sprites at z 0.
    high->setZOrder(-5);
    draw();
    EXPECT_COLOUR(pixel(8, 8), kBlue, 0);
    // Green covers 4..11 and blue 6..9, so here green shows beside blue and still hides red.
    EXPECT_COLOUR(pixel(5, 5), kGreen, 0);
}

// ---- letterbox and the fade ----

struct LetterboxCase {
    engine::Size frame;
    // In output pixels from the top-left.
    SDL_Rect area;  // where the 8 x 8 design area must land
    friend void PrintTo(const LetterboxCase& c, std::ostream* os) {
        *os << "frame " << c.frame.width << "x" << c.frame.height;
    }
};

class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, DesignAreaFillsItsViewportAndBarsStayBlack) {
    const LetterboxCase& c = GetParam();
    // Replaces the 16 x 16 screen from SetUp before the target is made.
    setScreen({8, 8}, c.frame);
    sprite("white.png", {4, 4}, 10);  // far larger than the design area: must be clipped to it
    draw();
    const SDL_Rect a = c.area;
    for (int y = 0; y < static_cast<int>(c.frame.height); ++y)
        for (int x = 0; x < static_cast<int>(c.frame.width); ++x) {
            const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
            ASSERT_EQ(pixel(x, y).g, inside ? 255 : 0) << "at " << x << "," << y;
        }
}

// The scale is the smaller of the two ratios, and the rest is split evenly into bars. For 20 x 16
// the ratios are 2.5 and 2, so the area is 16 x 16 with bars of (20 - 16) / 2 = 2 pixels at the
// sides.
INSTANTIATE_TEST_SUITE_P(Frames, LetterboxTest,
                         ::testing::Values(LetterboxCase{{16, 8}, {4, 0, 8, 8}},
                                           LetterboxCase{{8, 16}, {0, 4, 8, 8}},
                                           LetterboxCase{{20, 16}, {2, 0, 16, 16}},
                                           LetterboxCase{{16, 16}, {0, 0, 16, 16}}));

TEST(Letterbox, MapsPixelsAndDesignUnitsBothWays) {
    const engine::render::Letterbox box({640, 960}, {450, 800});
    // Width is the limit here: 450 / 640 = 0.703 against 800 / 960 = 0.833. The picture is 675
    // pixels high, leaving bars of 62.5 above and below.
    EXPECT_FLOAT_EQ(box.scale(), 450.0f / 640.0f);
    EXPECT_FLOAT_EQ(box.viewport().y, (800 - 960 * box.scale()) / 2);
    // The top of the viewport maps to design y 960, because design y grows upwards and pixel rows
    // grow downwards.
    const Vec2 topLeft = box.toDesign({0, box.viewport().y});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 960, 1e-3);
    const Vec2 back = box.toPixels({100, 200});
    const Vec2 again = box.toDesign(back);
    EXPECT_NEAR(again.x, 100, 1e-3);
    EXPECT_NEAR(again.y, 200, 1e-3);
    // Row 5 is above the viewport, which begins at 62.5, so it maps to a design y beyond 960.
    EXPECT_FALSE(box.containsDesign(box.toDesign({10, 5})));  // in the top bar
    // Each axis is clamped by itself: -5 rises to 0 and 2000 drops to 960.
    EXPECT_EQ(box.clampToDesign({-5, 2000}), Vec2(0, 960));
}

TEST_F(RenderTest, FadeVeilDarkensTheDrawnScene) {
    sprite("white.png", {8, 8}, 4);
    engine::ScenePtr next = engine::Scene::create("Next");
    eng_.director().replaceScene(next, 1.0);
    eng_.director().frame(0.25);
    // The darkness is read from the director, so the test holds for whatever curve the fade
    // follows.
    const float darkness = eng_.director().fadeDarkness();
    // The veil must be partly closed: at 0 or 1 the comparison below would say little about
    // blending.
    ASSERT_GT(darkness, 0.1f);
    ASSERT_LT(darkness, 0.9f);
    draw();
    // The old scene must still be showing at this point. The next one is empty and would give 0,
    // while a darkness below 0.9 expects at least 25. A darkness of 0.5 gives 128.
    const int expected = static_cast<int>(std::lround(255 * (1 - darkness)));
    EXPECT_NEAR(pixel(8, 8).r, expected, 2);
}

TEST_F(RenderTest, MissingPictureDrawsThePlaceholderAndDoesNotStopTheFrame) {
    sprite("no_such_picture.png", {8, 8});
    // Added after the missing picture, so seeing it proves that drawing went on past the failure.
    // It lies in the bottom-left corner, clear of the placeholder.
    sprite("white.png", {2, 2});
    draw();
    // Just checks that something was drawn, leaving the placeholder's look free to change.
    EXPECT_NE(pixel(8, 8), kBlack);
    EXPECT_COLOUR(pixel(2, 13), kWhite, 0);
}

}  // namespace
