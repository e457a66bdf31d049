// Rendering text to pictures with SDL_ttf, with a cache of open fonts and the stand-in font.

#include "engine/render/text_raster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/engine.hpp"
#include "engine/label.hpp"

namespace engine::render {

const char* const kStandInFontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
const std::uint32_t kTextFormat = SDL_PIXELFORMAT_RGBA32;

namespace {

// Error policy: a font that cannot be opened is reported once and replaced by the stand-in; with
// no font at all a text measures as an estimate and draws nothing. Fonts stay open for the whole
// process: labels ask for the same few sizes again and again.
class FontCache {
  public:
    TTF_Font* get(const std::string& path, int points, int outline) {
        if (!ready()) return nullptr;
        const auto key = std::make_tuple(path, points, outline);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), points);
        if (!font) {
            if (reported_.insert(path).second)
                std::fprintf(stderr, "font: cannot open '%s' (%s); using the stand-in\n", path.c_str(),
                             TTF_GetError());
            if (path != kStandInFontPath) font = get(kStandInFontPath, points, outline);
            fonts_[key] = font;
            return font;
        }
        if (outline > 0) TTF_SetFontOutline(font, outline);
        fonts_[key] = font;
        return font;
    }

  private:
    bool ready() {
        if (TTF_WasInit() > 0) return true;
        if (TTF_Init() == 0) return true;
        if (!initReported_) std::fprintf(stderr, "font: SDL_ttf cannot start (%s)\n", TTF_GetError());
        initReported_ = true;
        return false;
    }

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    bool initReported_ = false;
};

FontCache& fonts() {
    static FontCache* cache = new FontCache;  // never destroyed: fonts outlive every static user
    return *cache;
}

int wholePoints(float size) {
    if (!(size >= 1)) return 1;  // also NaN
    return static_cast<int>(std::lround(std::min(size, 1000.0f)));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back().push_back(ch);
        }
    }
    return lines;
}

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    int lineSkip = 0;
};

void layOut(const std::string& text, const TextStyle& style, TTF_Font* font, Layout& out) {
    out.lines = splitLines(text);
    out.lineSkip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const std::string& line : out.lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
        out.widths.push_back(w);
        widest = std::max(widest, w);
    }
    const int outline = std::max(0, style.outlineWidth);
    out.width = widest + 2 * outline;
    out.height = static_cast<int>(out.lines.size() - 1) * out.lineSkip + TTF_FontHeight(font) + 2 * outline;
}

// A picture of one line of white glyphs with their top-left at (inset, inset), written in full:
// each pixel white with the glyph's alpha there, nought off the glyphs, which is what blending them
// onto a transparent white picture gives. False when the glyphs are not white (then they are
// blended, and what was written here is not used).
bool writeWhiteGlyphs(SDL_Surface* glyphs, SDL_Surface* out, int inset) {
    const SDL_PixelFormat& from = *glyphs->format;
    if (from.BytesPerPixel != 4 || from.Amask == 0 || out->format->BytesPerPixel != 4) return false;
    const Uint32 white = from.Rmask | from.Gmask | from.Bmask;
    const Uint32 clear = SDL_MapRGBA(out->format, 255, 255, 255, 0);
    const Uint32 alphaShift = out->format->Ashift;
    // The part of the glyphs that lands on the picture.
    const int w = std::max(0, std::min(glyphs->w, out->w - inset));
    const int h = std::max(0, std::min(glyphs->h, out->h - inset));
    Uint32 notWhite = 0;  // the colour bits missing from any inked glyph pixel
    for (int y = 0; y < out->h; ++y) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * out->pitch);
        if (y < inset || y >= inset + h) {
            std::fill(to, to + out->w, clear);
            continue;
        }
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                            static_cast<std::ptrdiff_t>(y - inset) * glyphs->pitch);
        std::fill(to, to + inset, clear);
        for (int x = 0; x < w; ++x) {
            const Uint32 alpha = row[x] & from.Amask;
            notWhite |= ~row[x] & white & (alpha != 0 ? ~Uint32{0} : 0);
            to[inset + x] = clear | ((alpha >> from.Ashift) << alphaShift);
        }
        std::fill(to + inset + w, to + out->w, clear);
    }
    return notWhite == 0;
}

}  // namespace

Size measureText(const std::string& text, const TextStyle& style) {
    TTF_Font* font = fonts().get(style.fontPath, wholePoints(style.pointSize), 0);
    if (!font) {
        const float size = static_cast<float>(wholePoints(style.pointSize));
        return {size * 0.5f * static_cast<float>(text.size()), size};
    }
    Layout layout;
    layOut(text, style, font, layout);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

SDL_Surface* rasterizeText(const std::string& text, const TextStyle& style, bool outlinePass,
                           std::uint32_t format) {
    const int outline = std::max(0, style.outlineWidth);
    if (outlinePass && outline == 0) return nullptr;
    const int points = wholePoints(style.pointSize);
    TTF_Font* fill = fonts().get(style.fontPath, points, 0);
    TTF_Font* font = outlinePass ? fonts().get(style.fontPath, points, outline) : fill;
    if (!fill || !font) return nullptr;
    Layout layout;
    layOut(text, style, fill, layout);
    if (layout.width <= 2 * outline) return nullptr;  // nothing visible

    if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_ALPHA(format)) format = kTextFormat;
    const SDL_Color white{255, 255, 255, 255};
    const int inset = outlinePass ? 0 : outline;
    if (layout.lines.size() == 1) {
        // A single line meets nothing but the transparent white: written, not blended.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, format);
        SDL_Surface* glyphs = out ? TTF_RenderUTF8_Blended(font, layout.lines[0].c_str(), white) : nullptr;
        const bool written = glyphs && writeWhiteGlyphs(glyphs, out, inset);
        if (glyphs) SDL_FreeSurface(glyphs);
        if (written) return out;
        if (out) SDL_FreeSurface(out);
    }
    // Lines that overlap are blended in the first layout, whose blending rounds as it always did,
    // and converted after.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, kTextFormat);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (!glyphs) continue;
        // Blending white over transparent white keeps the picture white where lines overlap.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect at{inset, inset + static_cast<int>(i) * layout.lineSkip, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, out, &at);
        SDL_FreeSurface(glyphs);
    }
    if (format == kTextFormat) return out;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(out, format, 0);
    SDL_FreeSurface(out);
    return converted;
}

void installLabelMeasurer() {
    Label::setMeasurer([](const Label& label) {
        TextStyle style;
        style.fontPath =
            Engine::exists() ? Engine::current().assets().fontPath(label.font()) : kStandInFontPath;
        style.pointSize = label.pointSize();
        style.outlineWidth = label.outlineWidth();
        return measureText(label.text(), style);
    });
}

}  // namespace engine::render
