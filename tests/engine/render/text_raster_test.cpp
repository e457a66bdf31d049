// Text pictures written straight from the glyphs must hold what blending the glyphs onto a
// transparent white picture gave, in whichever layout they are asked for.
#include "engine/render/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace text_raster_test {

using engine::render::kStandInFontPath;
using engine::render::rasterizeText;
using engine::render::TextStyle;

// The picture as the glyphs blended onto transparent white in RGBA32 make it, one line.
SDL_Surface* blendedLine(const std::string& text, const TextStyle& style, bool outlinePass) {
    const engine::Size size = engine::render::measureText(text, style);
    TTF_Font* font = TTF_OpenFont(style.fontPath.c_str(), static_cast<int>(style.pointSize));
    if (!font) return nullptr;
    if (outlinePass) TTF_SetFontOutline(font, style.outlineWidth);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.width), static_cast<int>(size.height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    const int inset = outlinePass ? 0 : style.outlineWidth;
    SDL_Rect at{inset, inset, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, out, &at);
    SDL_FreeSurface(glyphs);
    TTF_CloseFont(font);
    return out;
}

// Where the two pictures differ once both are RGBA32, or "" when they do not.
std::string difference(SDL_Surface* expected, SDL_Surface* actual) {
    if (!expected || !actual) return "missing picture";
    if (expected->w != actual->w || expected->h != actual->h) return "other size";
    SDL_Surface* a = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGBA32, 0);
    std::string found;
    for (int y = 0; y < a->h && found.empty(); ++y)
        for (int x = 0; x < a->w && found.empty(); ++x)
            if (static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x] !=
                static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x])
                found = "pixel " + std::to_string(x) + "," + std::to_string(y);
    SDL_FreeSurface(a);
    return found;
}

TEST(TextRaster, OneLineIsWhatBlendingTheGlyphsGaveInEveryLayout) {
    ASSERT_TRUE(TTF_WasInit() > 0 || TTF_Init() == 0);
    for (const char* text : {"0", "1234567", "98765432", "Wg,", "妖精"}) {
        for (float points : {10.0f, 24.0f}) {
            for (int outline : {0, 4}) {
                for (bool outlinePass : {false, true}) {
                    if (outlinePass && outline == 0) continue;
                    const TextStyle style{kStandInFontPath, points, outline};
                    SDL_Surface* expected = blendedLine(text, style, outlinePass);
                    for (Uint32 format : {Uint32{SDL_PIXELFORMAT_RGBA32}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
                        SDL_Surface* made = rasterizeText(text, style, outlinePass, format);
                        ASSERT_NE(made, nullptr);
                        EXPECT_EQ(made->format->format, format);
                        EXPECT_EQ(difference(expected, made), "")
                            << text << " at " << points << " points, outline " << outline
                            << (outlinePass ? " (outline pass) in " : " in ")
                            << SDL_GetPixelFormatName(format);
                        SDL_FreeSurface(made);
                    }
                    SDL_FreeSurface(expected);
                }
            }
        }
    }
}

// Lines that overlap are blended in RGBA32 as they always were, whatever layout is asked for.
TEST(TextRaster, LinesAreTheSameInEveryLayout) {
    const TextStyle style{kStandInFontPath, 24, 4};
    for (bool outlinePass : {false, true}) {
        SDL_Surface* first = rasterizeText("12\n34\r\n5", style, outlinePass);
        SDL_Surface* native = rasterizeText("12\n34\r\n5", style, outlinePass, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(first->format->format, Uint32{SDL_PIXELFORMAT_RGBA32});
        EXPECT_EQ(native->format->format, Uint32{SDL_PIXELFORMAT_ARGB8888});
        EXPECT_EQ(difference(first, native), "");
        SDL_FreeSurface(first);
        SDL_FreeSurface(native);
    }
}

}  // namespace text_raster_test
}  // namespace
