// Tests of Assets: pictures and their placeholders, the cache, sound file fallbacks and fonts.

#include "engine/assets.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Exercises the asset store against real files: tests write pictures, sounds or fonts into a
// scratch folder, point an engine::Assets at it with setRoot, then compare sizes, pixels and paths
// with what was written. The picture tests share a fixture whose root is set before the body runs,
// while the sound and font tables make a new folder and store for each row, so no cached answer
// carries over from one row to the next. Where reporting matters, stderr is captured and compared
// together with the list of missing names, because how often a problem is told is checked too.
struct Pixel {
    std::uint8_t r, g, b, a;
};

// The bytes come in the order R, G, B, A on any machine, since SDL defines RGBA32 by byte order.
// The format check is an EXPECT, so a mismatch is recorded and the read still happens; the surface
// must not be null and x, y must lie inside it.
Pixel pixelAt(SDL_Surface* s, int x, int y) {
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // Rows are pitch bytes apart, which can be more than w * 4 when SDL pads them. For (2, 4) this
    // goes 4 * pitch bytes down, then 8 bytes along.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A picture of the given size, every pixel one colour, written with SDL_image (png or jpg by name).
void writePicture(const std::string& path, int w, int h, Pixel colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    const int rc = path.ends_with(".jpg") ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    // Freed before the result is checked, because a failing ASSERT returns at once and would leak
    // the surface.
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

// Creates the parent folders first, so that a name like se/hit.ogg works, and overwrites a file
// that exists. The default bytes are no real sound or font: they serve tests that only look up
// paths. The stream is a temporary, so the file is closed when the function returns.
void touch(const std::string& path, const std::string& bytes = "sound") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class AssetsTest : public testing::Test {
  protected:
    void SetUp() override { assets.setRoot(dir.path()); }
    support::ScratchDir dir;
    engine::Assets assets;
};

TEST_F(AssetsTest, PicturesLoadAsRgbaWithTheirSizeAndAreCached) {
    // Three different colour values would expose swapped channels, and an alpha of 128 would
    // expose premultiplied colours: 200 would then come back as about 100.
    writePicture(dir.file("dot_white.png"), 3, 5, {10, 200, 30, 128});
    writePicture(dir.file("photo.jpg"), 16, 9, {255, 255, 255, 255});

    EXPECT_EQ(assets.pictureSize("dot_white.png"), engine::Size(3, 5));
    SDL_Surface* first = assets.picture("dot_white.png");
    EXPECT_EQ(assets.picture("dot_white.png"), first) << "the second ask comes from the cache";
    // The last pixel of a 3 by 5 picture, where a wrong row stride would show.
    const Pixel p = pixelAt(first, 2, 4);
    EXPECT_EQ(p.r, 10);
    EXPECT_EQ(p.g, 200);
    EXPECT_EQ(p.b, 30);
    EXPECT_EQ(p.a, 128);

    EXPECT_EQ(assets.pictureSize("photo.jpg"), engine::Size(16, 9));
    // A lower bound only, as JPEG is lossy and need not give back exactly 255.
    EXPECT_GT(pixelAt(assets.picture("photo.jpg"), 0, 0).r, 240);
    EXPECT_TRUE(assets.missing().empty());
}

TEST_F(AssetsTest, MissingOrUnreadablePicturesBecomeAMagentaPlaceholderReportedOnce) {
    touch(dir.file("broken.png"), "this is not a picture");
    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round)
        for (const char* name : {"nowhere.png", "broken.png"}) {
            // The placeholder is 8 by 8, so (7, 7) below is its far corner.
            EXPECT_EQ(assets.pictureSize(name), engine::Size(8, 8));
            SDL_Surface* s = assets.picture(name);
            ASSERT_NE(s, nullptr);
            const Pixel p = pixelAt(s, 7, 7);
            EXPECT_EQ(p.r, 255);
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.b, 255);
            EXPECT_EQ(p.a, 255);
        }
    // Clearing drops the pictures but not the memory of what was reported: this further ask for
    // nowhere.png must add neither a name nor a line, so both counts below stay at two.
    assets.clearCache();
    assets.picture("nowhere.png");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(assets.missing(), (std::vector<std::string>{"nowhere.png", "broken.png"}));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// A PNG is measured from its header alone: one whose pixels are damaged keeps its header's size
// without a word until it is drawn, and is then reported once and drawn as the placeholder.
TEST_F(AssetsTest, APngIsMeasuredFromItsHeaderAndDecodedOnlyWhenDrawn) {
    writePicture(dir.file("whole.png"), 30, 17, {1, 2, 3, 255});
    std::string bytes;
    {
        std::ifstream in(dir.file("whole.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 40u);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk (length 4, type 4, data 13,
    // checksum 4), 33 bytes in all. Those stay whole and the rest turns into 'x', at the same file
    // length.
    touch(dir.file("damaged.png"), bytes.substr(0, 33) + std::string(bytes.size() - 33, 'x'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(assets.pictureSize("whole.png"), engine::Size(30, 17));
    EXPECT_EQ(assets.pictureSize("damaged.png"), engine::Size(30, 17));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(assets.missing().empty());

    testing::internal::CaptureStderr();
    EXPECT_EQ(assets.picture("whole.png")->w, 30);
    EXPECT_EQ(assets.picture("damaged.png")->w, 8);
    const std::string err = testing::internal::GetCapturedStderr();
    // Our one line (libpng adds its own words before it).
    std::size_t ours = 0;
    for (std::size_t at = err.find("assets: "); at != std::string::npos; at = err.find("assets: ", at + 1))
        ++ours;
    EXPECT_EQ(ours, 1u) << err;
    EXPECT_EQ(assets.missing(), (std::vector<std::string>{"damaged.png"}));
    // Once decoded, the size is the decoded picture's.
    EXPECT_EQ(assets.pictureSize("damaged.png"), engine::Size(8, 8));
}

TEST_F(AssetsTest, ClearingTheCacheReadsChangedFilesAgain) {
    writePicture(dir.file("p.png"), 2, 2, {0, 0, 0, 255});
    EXPECT_EQ(assets.pictureSize("p.png"), engine::Size(2, 2));
    writePicture(dir.file("p.png"), 4, 6, {0, 0, 0, 255});
    // Still the old size: a measured size is cached even though the picture was never drawn.
    EXPECT_EQ(assets.pictureSize("p.png"), engine::Size(2, 2));
    assets.clearCache();
    EXPECT_EQ(assets.pictureSize("p.png"), engine::Size(4, 6));
}

struct LookupCase {
    const char* asked;
    std::vector<std::string> present;  // files in the pack
    const char* found;                 // "" when none
};

// The extension is replaced, not added to: bgm_1.mp3 finds bgm_1.wav and passes over
// bgm_1.mp3.ogg. A name without an extension simply gains one.
TEST(AssetsSounds, AreFoundAsGivenThenAsOggThenAsWav) {
    const std::vector<LookupCase> cases = {
        {"se_tap.mp3", {"se_tap.mp3", "se_tap.ogg", "se_tap.wav"}, "se_tap.mp3"},
        {"se_tap.mp3", {"se_tap.ogg", "se_tap.wav"}, "se_tap.ogg"},
        {"se_tap.mp3", {"se_tap.wav"}, "se_tap.wav"},
        {"bgm_1.mp3", {"bgm_1.wav", "bgm_2.ogg", "bgm_1.mp3.ogg"}, "bgm_1.wav"},
        {"se/hit.mp3", {"se/hit.ogg"}, "se/hit.ogg"},
        {"plain", {"plain.wav"}, "plain.wav"},
        {"se_tap.mp3", {"se_tap.mp3.wav", "other.wav"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked) + " -> " + c.found);
        support::ScratchDir dir;
        for (const auto& f : c.present) touch(dir.file(f));
        engine::Assets assets;
        assets.setRoot(dir.path());
        testing::internal::CaptureStderr();
        const std::string path = assets.soundPath(c.asked);
        const std::string err = testing::internal::GetCapturedStderr();
        // *c.found is the first character, '\0' in the row that finds nothing. That row must give
        // an empty path, one missing name and some text on stderr.
        EXPECT_EQ(path, *c.found ? dir.file(c.found) : "");
        EXPECT_EQ(assets.missing().size(), *c.found ? 0u : 1u);
        EXPECT_EQ(err.empty(), *c.found != '\0') << err;
    }
}

// A bare name is tried as .ttf before .otf, and a name that already has its extension is taken as
// it stands.
TEST(AssetsFonts, ComeFromThePackElseFromUnifont) {
    const std::vector<LookupCase> cases = {
        {"PixelMplus10-Regular",
         {"PixelMplus10-Regular.ttf", "PixelMplus10-Regular.otf"},
         "PixelMplus10-Regular.ttf"},
        {"PixelMplus10-Regular", {"PixelMplus10-Regular.otf"}, "PixelMplus10-Regular.otf"},
        {"Named.ttf", {"Named.ttf"}, "Named.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        support::ScratchDir dir;
        for (const auto& f : c.present) touch(dir.file(f));
        engine::Assets assets;
        assets.setRoot(dir.path());
        EXPECT_EQ(assets.fontPath(c.asked), dir.file(c.found));
    }

    support::ScratchDir empty;
    engine::Assets assets;
    assets.setRoot(empty.path());
    const std::string standIn = assets.fontPath("PixelMplus10-Regular");
    // The exact path is checked only where that file exists; elsewhere the font may live in
    // another folder, so the checks below ask just for "unifont" in the file name.
    if (fs::exists("/usr/share/fonts/opentype/unifont/unifont.otf")) {
        EXPECT_EQ(standIn, "/usr/share/fonts/opentype/unifont/unifont.otf");
    }
    ASSERT_FALSE(standIn.empty()) << "fonts-unifont is one of the project's packages";
    EXPECT_NE(fs::path(standIn).filename().string().find("unifont"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(standIn));
    EXPECT_TRUE(assets.missing().empty()) << "a font from the stand-in is not a missing asset";
}

}  // namespace
