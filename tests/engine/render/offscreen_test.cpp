// Screenshots and the game's screen captures, written through the software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/sprite.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a running scene with known pixels. The 4 x 4 picture scaled by 2 covers 8 x 8
// around the middle of the design area, which is columns 6 to 13 and rows 11 to 18 of the frame
// once the five bar rows are added. The rest of the frame shows no sprite.
class RenderOffscreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("render_offscreen_test_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so that no old file
        // can pass for a fresh one.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets");
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        // White, so that the sprite's tint comes out unchanged as the drawn colour: 0, 200, 0.
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(white, (dir_ / "assets" / "white.png").string().c_str()), 0);
        SDL_FreeSurface(white);
        eng_.assets().setRoot((dir_ / "assets").string());
        // Only named here, not created; the capture tests expect their files to appear in it all
        // the same.
        eng_.setDataDir((dir_ / "data").string());
        // A 20 x 30 frame showing a 20 x 20 design area: five rows of bar above and below.
        eng_.director().setDesignResolution({20, 20});
        eng_.director().setFrameSize({20, 30});
        scene_ = engine::Scene::create("Shot");
        engine::SpritePtr s = engine::Sprite::create("white.png");
        s->setPosition(10, 10);
        s->setScale(2);
        s->setColor({0, 200, 0});
        scene_->addChild(s);
        eng_.director().runWithScene(scene_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The written picture's size and its centre pixel.
    struct Picture {
        // A size of 0 x 0 tells that the file could not be loaded.
        int w = 0, h = 0;
        Uint8 r = 0, g = 0, b = 0;
        // Starts white, so a picture that failed to load cannot pass for one with a black bar.
        Uint8 topR = 255, topG = 255, topB = 255;
    };
    static Picture load(const fs::path& file) {
        Picture out;
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) return out;
        // In RGBA32 the bytes of a pixel lie in the order r, g, b, a on every platform, so the
        // channels can be read by index whatever format the file was decoded to.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        out.w = s->w, out.h = s->h;
        // For a 20 x 30 frame this is the pixel (10, 15), inside the green square.
        const auto* centre = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
        // Row 1 of the same column, within the upper bar's rows 0 to 4.
        const auto* top = static_cast<const Uint8*>(s->pixels) + 1 * s->pitch + (s->w / 2) * 4;
        out.r = centre[0], out.g = centre[1], out.b = centre[2];
        out.topR = top[0], out.topG = top[1], out.topB = top[2];
        SDL_FreeSurface(s);
        return out;
    }

    // When the file is missing or shorter than n, the bytes not read stay zero, so the comparison
    // with the expected signature fails rather than the read.
    static std::string firstBytes(const fs::path& file, std::size_t n) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(n));
        return bytes;
    }

    engine::Engine eng_;
    engine::ScenePtr scene_;
    fs::path dir_;
};

struct FormatCase {
    const char* file;
    std::string magic;
    int tolerance;  // JPEG is lossy
    // Found by GoogleTest when it prints a parameter, so a failure shows the file name instead of
    // the struct's raw bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }
};

// Joins the shared fixture with a parameter, so the format tests draw the same scene as the plain
// tests.
class ScreenshotFormatTest : public RenderOffscreenTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ScreenshotFormatTest, WritesTheFrameAtFrameSizeInTheFormatOfItsName) {
    const fs::path file = dir_ / GetParam().file;
    ASSERT_TRUE(engine::renderToFile(eng_, file.string()));
    EXPECT_EQ(firstBytes(file, GetParam().magic.size()), GetParam().magic);
    const Picture p = load(file);
    EXPECT_EQ(p.w, 20);
    EXPECT_EQ(p.h, 30);
    const int tol = GetParam().tolerance;
    EXPECT_NEAR(p.r, 0, tol);
    EXPECT_NEAR(p.g, 200, tol);
    EXPECT_NEAR(p.b, 0, tol);
    // Sums three channels, each allowed its own error: the limit is 36 for JPEG and 0 for PNG.
    EXPECT_NEAR(p.topR + p.topG + p.topB, 0, 3 * tol);  // the bar
}

// The upper-case name checks that the extension is matched whatever its case. No name generator is
// given, so the tests are numbered; file names with dots would not be valid test names.
INSTANTIATE_TEST_SUITE_P(Formats, ScreenshotFormatTest,
                         ::testing::Values(FormatCase{"shot.png", "\x89PNG", 0},
                                           FormatCase{"maou_screen.jpg", "\xFF\xD8\xFF", 12},
                                           FormatCase{"UPPER.JPG", "\xFF\xD8\xFF", 12}));

TEST_F(RenderOffscreenTest, ScreenshotThatCannotBeWrittenReportsFalse) {
    EXPECT_FALSE(engine::renderToFile(eng_, (dir_ / "no" / "such" / "folder" / "x.png").string()));
    // An empty frame must fail before anything is written: the folder exists this time, so only
    // the size can be the cause.
    eng_.director().setFrameSize({0, 0});
    EXPECT_FALSE(engine::renderToFile(eng_, (dir_ / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

TEST_F(RenderOffscreenTest, CapturesAreWrittenIntoTheDataFolderThenCalledBackInOrder) {
    std::vector<std::pair<bool, std::string>> outcomes;
    auto record = [&](bool ok, const std::string& path) { outcomes.emplace_back(ok, path); };
    eng_.screenCapture().capture("maou_screen.jpg", record);
    eng_.screenCapture().capture("second.png", [&](bool ok, const std::string& path) {
        record(ok, path);
        // A capture asked for from a call-back waits for the next frame.
        eng_.screenCapture().capture("third.png", record);
    });
    // Queued last with a folder that does not exist: its failure must be reported with the full
    // path, like a success.
    eng_.screenCapture().capture("missing_folder/x.png", record);
    engine::fulfilCaptures(eng_);
    const fs::path data = dir_ / "data";
    // Three and not four, as the capture queued inside the second call-back is still waiting. The
    // assertion stops the test here because the lines below index the list.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0], std::make_pair(true, (data / "maou_screen.jpg").string()));
    EXPECT_EQ(outcomes[1], std::make_pair(true, (data / "second.png").string()));
    EXPECT_EQ(outcomes[2], std::make_pair(false, (data / "missing_folder/x.png").string()));
    EXPECT_EQ(load(data / "maou_screen.jpg").h, 30);
    EXPECT_EQ(load(data / "second.png").g, 200);
    EXPECT_TRUE(eng_.screenCapture().hasPending());
    engine::fulfilCaptures(eng_);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[3].first);
    EXPECT_FALSE(eng_.screenCapture().hasPending());
}

TEST_F(RenderOffscreenTest, CapturesGoThroughTheWriterGivenAndReportItsOutcome) {
    std::vector<std::string> written;
    std::vector<bool> oks;
    eng_.screenCapture().capture("a.png", [&](bool ok, const std::string&) { oks.push_back(ok); });
    eng_.screenCapture().capture("b.png", [&](bool ok, const std::string&) { oks.push_back(ok); });
    // This writer creates no file. It returns true on its first call, when the list holds one
    // path, and false on the second, so the call-backs must receive true and then false.
    engine::fulfilCaptures(eng_, [&](const std::string& path) {
        written.push_back(path);
        return written.size() == 1;
    });
    EXPECT_EQ(written, (std::vector<std::string>{(dir_ / "data" / "a.png").string(),
                                                 (dir_ / "data" / "b.png").string()}));
    EXPECT_EQ(oks, (std::vector<bool>{true, false}));
}

}  // namespace
