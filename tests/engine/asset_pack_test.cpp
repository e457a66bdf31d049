// The generated asset pack against its manifest: every listed file is there with the listed size,
// pictures are drawn (not blank, cells of a strip differ, no two pictures alike), effects glow
// (soft alpha, hot core), the how-to pages carry their captions, sounds are playable 16-bit WAV
// clips, and drawing the pack again gives the same bytes.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/howto_layout.hpp"
#include "tools/assetgen/manifest.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The manifest text sits in a raw string of the generator's source.
assetgen::Manifest packManifest() {
    const std::string source = readFile(fs::path(QUORVANE_SOURCE_DIR) / "tools/assetgen/pack_manifest.cpp");
    const std::string open = "R\"manifest(", close = ")manifest\"";
    const auto begin = source.find(open), end = source.find(close);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {{}, {"no manifest text"}};
    return assetgen::parseManifest(source.substr(begin + open.size(), end - begin - open.size()));
}

const fs::path kPack = QUORVANE_ASSET_DIR;

// "N: a; b; ..." with the first few problems, for failure messages.
std::string summary(const std::vector<std::string>& problems) {
    std::string s = std::to_string(problems.size()) + ":";
    for (std::size_t i = 0; i < problems.size() && i < 8; ++i) s += " " + problems[i] + ";";
    return s;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Picture loadRgba(const fs::path& path) {
    Picture raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Color pixel(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {row[0], row[1], row[2], row[3]};
}

struct Cell {
    int x, y, w, h;
};

int visiblePixels(const SDL_Surface* s, const Cell& c) {
    int n = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) n += pixel(s, x, y).a > 32;
    return n;
}

bool sameCells(const SDL_Surface* s, const Cell& a, const Cell& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const SDL_Color p = pixel(s, a.x + x, a.y + y), q = pixel(s, b.x + x, b.y + y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}

// The animation cells of a picture, in the order the game plays them: effect strips by their cell=
// argument, companion sheets by their 64 x 64 grid; other pictures are one cell.
std::vector<Cell> cellsOf(const assetgen::ManifestEntry& e) {
    int cw = e.width, ch = e.height;
    if (e.style == "unit_sheet") cw = ch = 64;
    if (e.style == "effect" && !e.arg("cell").empty())
        assetgen::manifest_detail::parseSize(e.arg("cell"), cw, ch);
    std::vector<Cell> cells;
    for (int y = 0; y + ch <= e.height; y += ch)
        for (int x = 0; x + cw <= e.width; x += cw) cells.push_back({x, y, cw, ch});
    return cells;
}

class AssetPackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        manifest_ = new assetgen::Manifest(packManifest());
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        delete manifest_;
        manifest_ = nullptr;
    }
    static const assetgen::Manifest& manifest() { return *manifest_; }
    static assetgen::Manifest* manifest_;
};
assetgen::Manifest* AssetPackTest::manifest_ = nullptr;

TEST(ManifestSyntaxTest, ExpandsRangesInOrderAndRejectsFaultyLines) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        int errors;
    };
    const Case cases[] = {
        {"a_{1..3}.png 4x4 s", {"a_1.png", "a_2.png", "a_3.png"}, 0},
        {"e_{008..010}.png 8x8 s  # leading zeros keep the width",
         {"e_008.png", "e_009.png", "e_010.png"},
         0},
        {"u_{1..2}_{0..1}.png 2x2 s", {"u_1_0.png", "u_1_1.png", "u_2_0.png", "u_2_1.png"}, 0},
        {"# only a comment\n\n  x.wav 0.5s blip k=v", {"x.wav"}, 0},
        {"x.png 4 s", {}, 1},           // size is not WxH
        {"x.png 0x4 s", {}, 1},         // empty picture
        {"x.mp3 1s s", {}, 1},          // the pack holds .png and .wav only
        {"x.wav 0s s", {}, 1},          // silent length
        {"x_{3..1}.png 1x1 s", {}, 1},  // backwards range
        {"x_{1..2.png 1x1 s", {}, 1},   // unclosed range
        {"x.png 1x1 s loose", {}, 1},   // argument without '='
        {"x.png 1x1", {}, 1},           // no style
        {"a.png 1x1 s\nb_{1..2}.png 1x1 s\nb_2.png 1x1 s",
         {"a.png", "b_1.png", "b_2.png"},
         1},  // listed twice
    };
    for (const auto& c : cases) {
        const auto m = assetgen::parseManifest(c.text);
        std::vector<std::string> names;
        for (const auto& e : m.entries) names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(static_cast<int>(m.errors.size()), c.errors) << c.text;
    }
    const auto m = assetgen::parseManifest("u_{1..2}_{0..1}.png 2x3 s cell=1x1\nclip.wav 0.25s hit");
    ASSERT_EQ(m.entries.size(), 5u);
    EXPECT_EQ(m.entries[2].numbers, (std::vector<int>{2, 0}));
    EXPECT_EQ(m.entries[2].width, 2);
    EXPECT_EQ(m.entries[2].height, 3);
    EXPECT_EQ(m.entries[2].arg("cell"), "1x1");
    EXPECT_TRUE(m.entries[4].isSound);
    EXPECT_DOUBLE_EQ(m.entries[4].seconds, 0.25);
}

TEST_F(AssetPackTest, ManifestOfThePackIsClean) {
    EXPECT_TRUE(manifest().errors.empty()) << manifest().errors.front();
    EXPECT_FALSE(manifest().entries.empty());
}

TEST_F(AssetPackTest, EveryPictureExistsWithItsManifestSize) {
    std::vector<std::string> wrong;
    for (const auto& e : manifest().entries) {
        if (e.isSound) continue;
        const Picture p = loadRgba(kPack / e.name);
        if (!p)
            wrong.push_back(e.name + " missing");
        else if (p->w != e.width || p->h != e.height)
            wrong.push_back(e.name + " is " + std::to_string(p->w) + "x" + std::to_string(p->h));
    }
    EXPECT_TRUE(wrong.empty()) << summary(wrong);
}

TEST_F(AssetPackTest, EverySoundIsA16BitClipOfItsLengthThatStartsAndEndsQuiet) {
    std::vector<std::string> wrong;
    for (const auto& e : manifest().entries) {
        if (!e.isSound) continue;
        SDL_AudioSpec audio;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV((kPack / e.name).c_str(), &audio, &buffer, &length)) {
            wrong.push_back(e.name + ": " + SDL_GetError());
            continue;
        }
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        const std::size_t n = length / 2;
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        const double seconds = double(n) / audio.freq;
        if (audio.format != AUDIO_S16LSB || audio.channels != 1)
            wrong.push_back(e.name + ": not 16-bit mono");
        else if (std::abs(seconds - e.seconds) > 0.01)
            wrong.push_back(e.name + ": lasts " + std::to_string(seconds) + " s");
        else if (peak < 8000)
            wrong.push_back(e.name + ": nearly silent");
        else if (std::abs(int(samples[0])) > 1000 || std::abs(int(samples[n - 1])) > 1000)
            wrong.push_back(e.name + ": clicks at its ends");  // music loops, so both ends must be quiet
        SDL_FreeWAV(buffer);
    }
    EXPECT_TRUE(wrong.empty()) << summary(wrong);
}

TEST_F(AssetPackTest, EveryCellIsDrawnAndEachAnimationFrameDiffersFromTheLast) {
    std::vector<std::string> wrong;
    for (const auto& e : manifest().entries) {
        if (e.isSound || e.style == "icon_sheet") continue;  // icon sheets leave most cells neutral
        const Picture p = loadRgba(kPack / e.name);
        if (!p || p->w != e.width || p->h != e.height) continue;  // reported by the size test
        const auto cells = cellsOf(e);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            if (visiblePixels(p.get(), c) < std::max(1, c.w * c.h / 200))
                wrong.push_back(e.name + " cell " + std::to_string(i) + " is blank");
            if (i > 0 && sameCells(p.get(), cells[i - 1], c))
                wrong.push_back(e.name + " cell " + std::to_string(i) + " repeats the one before");
        }
    }
    EXPECT_TRUE(wrong.empty()) << summary(wrong);
}

double luma(SDL_Color p) {
    return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
}

TEST_F(AssetPackTest, EffectFramesGlowWithSoftEdgesAndAHotCore) {
    // Flat slabs of one colour were the fault: an additive sprite then paints over the field. Every
    // strip needs alpha that falls off in steps, and its most opaque pixels (the core) must be
    // brighter than its faint ones (the rim).
    std::vector<std::string> wrong;
    for (const auto& e : manifest().entries) {
        if (e.style != "effect") continue;
        const Picture p = loadRgba(kPack / e.name);
        if (!p || p->w != e.width || p->h != e.height) continue;  // reported by the size test
        std::set<int> alphas;
        double coreLuma = 0, rimLuma = 0;
        int core = 0, rim = 0;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                const SDL_Color c = pixel(p.get(), x, y);
                alphas.insert(c.a);
                if (c.a >= 200) coreLuma += luma(c), ++core;
                if (c.a > 8 && c.a < 100) rimLuma += luma(c), ++rim;
            }
        if (alphas.size() <= 2)
            wrong.push_back(e.name + " has hard edges");
        else if (core == 0 || rim == 0)
            wrong.push_back(e.name + " has no " + (core ? "soft rim" : "solid core"));
        else if (coreLuma / core <= rimLuma / rim)
            wrong.push_back(e.name + " is darker at its core than at its rim");
    }
    EXPECT_TRUE(wrong.empty()) << summary(wrong);
}

TEST_F(AssetPackTest, BurstsAreBrightestAtTheirCentre) {
    // Light summed over a frame's middle against its outer ring, on the frame where the burst is
    // fullest; these strips spread from the middle of their cells.
    const std::pair<const char*, int> cases[] = {
        {"e_attack_6_1.png", 7}, {"e_attack_6_2.png", 1}, {"u_attack_10.png", 4},
        {"e_attack3_1.png", 3},  {"e_attack8_6.png", 9},  {"takarabako_effect.png", 3},
    };
    for (const auto& item : cases) {
        const std::string name = item.first;
        const int frame = item.second;
        const auto it = std::find_if(manifest().entries.begin(), manifest().entries.end(),
                                     [&](const auto& e) { return e.name == name; });
        ASSERT_NE(it, manifest().entries.end()) << name;
        const Picture p = loadRgba(kPack / name);
        ASSERT_TRUE(p) << name;
        const Cell c = cellsOf(*it).at(frame);
        double middle = 0, ring = 0;
        int inMiddle = 0, inRing = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double dx = (x + 0.5) / c.w - 0.5, dy = (y + 0.5) / c.h - 0.5, d = std::hypot(dx, dy);
                const SDL_Color px = pixel(p.get(), c.x + x, c.y + y);
                const double light = luma(px) * px.a / 255.0;
                if (d < 0.12) middle += light, ++inMiddle;
                if (d > 0.32 && d < 0.45) ring += light, ++inRing;
            }
        EXPECT_GT(middle / inMiddle, 1.5 * ring / inRing) << name << " frame " << frame;
    }
}

TEST_F(AssetPackTest, AStripTheGameCutsShorterKeepsItsFramesInsideTheCut) {
    // band=N: the game cuts only the top N rows of each cell somewhere (the samurai's special move),
    // so nothing may be drawn below them, and the band itself is drawn.
    int strips = 0;
    for (const auto& e : manifest().entries) {
        int band = 0;
        if (e.style != "effect" || !assetgen::manifest_detail::parseInt(e.arg("band"), band)) continue;
        ++strips;
        const Picture p = loadRgba(kPack / e.name);
        ASSERT_TRUE(p) << e.name;
        for (const Cell& c : cellsOf(e)) {
            EXPECT_GT(visiblePixels(p.get(), {c.x, c.y, c.w, band}), 0) << e.name << " at " << c.x;
            EXPECT_EQ(visiblePixels(p.get(), {c.x, c.y + band, c.w, c.h - band}), 0)
                << e.name << " at " << c.x;
        }
    }
    EXPECT_GT(strips, 0);
}

TEST_F(AssetPackTest, HowToPagesCarryTwoLinesOfCaptionUnderEachPanel) {
    // Caption ink is pure white, as the pixel font draws it; a line of text is rows of ink with
    // many separate strokes, and each caption box holds two such lines apart.
    for (const char* name : {"howto1.png", "howto2.png", "howto3.png", "howto_timeattack.png"}) {
        const Picture p = loadRgba(kPack / name);
        ASSERT_TRUE(p) << name;
        for (const auto& box : assetgen::kHowtoCaptions) {
            std::vector<int> strokesPerRow;
            for (int y = box.y; y < box.y + box.h; ++y) {
                int strokes = 0;
                bool inInk = false;
                for (int x = box.x; x < box.x + box.w; ++x) {
                    const SDL_Color c = pixel(p.get(), x, y);
                    const bool ink = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
                    strokes += ink && !inInk;
                    inInk = ink;
                }
                strokesPerRow.push_back(strokes);
            }
            // Lines: runs of rows that are text (at least 8 strokes), separated by rows without ink.
            int lines = 0;
            bool inLine = false;
            for (int strokes : strokesPerRow) {
                if (strokes >= 8 && !inLine) ++lines;
                if (strokes >= 8) inLine = true;
                if (strokes == 0) inLine = false;
            }
            EXPECT_EQ(lines, 2) << name << " caption at y " << box.y;
        }
    }
}

TEST_F(AssetPackTest, NoTwoPicturesAreAlike) {
    // A family rule that ignored its numbers would draw the same picture under many names.
    std::map<std::string, std::string> byContent;
    std::vector<std::string> twins;
    for (const auto& e : manifest().entries) {
        if (e.isSound) continue;
        const Picture p = loadRgba(kPack / e.name);
        if (!p) continue;
        std::string key = std::to_string(p->w) + "x" + std::to_string(p->h) + ":";
        for (int y = 0; y < p->h; ++y)
            key.append(static_cast<const char*>(p->pixels) + y * p->pitch,
                       static_cast<std::size_t>(p->w) * 4);
        auto [it, fresh] = byContent.emplace(std::move(key), e.name);
        if (!fresh) twins.push_back(e.name + " = " + it->second);
    }
    EXPECT_TRUE(twins.empty()) << summary(twins);
}

TEST_F(AssetPackTest, TheTintablePlainPictureIsOneOpaqueWhitePixel) {
    // The game scales it to the size it wants, so a bigger picture would stretch every bar and veil.
    const Picture p = loadRgba(kPack / "dot_white.png");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->w, 1);
    ASSERT_EQ(p->h, 1);
    const SDL_Color c = pixel(p.get(), 0, 0);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(AssetPackTest, DrawingThePackAgainGivesTheSameFilesByteForByte) {
    const fs::path generator = fs::path(QUORVANE_BINARY).parent_path() / "assetgen";
    ASSERT_TRUE(fs::exists(generator)) << generator;
    std::string name = "asset_pack_test_";
    name += std::to_string(getpid());
    const fs::path out = fs::temp_directory_path() / name;
    fs::remove_all(out);
    std::string command(1, '\'');
    command += generator.string() + "' '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<std::string> wrong;
    std::size_t files = 0;
    for (const auto& e : manifest().entries) {
        ++files;
        if (readFile(out / e.name) != readFile(kPack / e.name)) wrong.push_back(e.name);
    }
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(out)) written += entry.is_regular_file();
    fs::remove_all(out);
    EXPECT_TRUE(wrong.empty()) << summary(wrong);
    EXPECT_EQ(written, files) << "the generator writes exactly the manifest's files";
}

}  // namespace
