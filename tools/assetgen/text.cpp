// Captions drawn with GNU Unifont through SDL_ttf. Unifont's outlines sit on a 16-pixel grid, so the
// font is rendered at 16 pixels without smoothing and scaled up by whole pixels: the captions keep
// the hard pixel look of the game's labels.

#include "text.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

constexpr int kUnifontPixels = 16;
constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr const char* kSystemFonts = "/usr/share/fonts";

// One font shared by the workers; SDL_ttf is not safe to call from two threads at once.
std::mutex fontMutex;
TTF_Font* font = nullptr;

// Its usual place, else the first unifont file (by path) under the system's fonts, as the game
// looks for it.
std::string unifontPath() {
    std::error_code ec;
    if (fs::is_regular_file(kUnifont, ec)) return kUnifont;
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator it(kSystemFonts, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        const std::string file = p.filename().string(), ext = p.extension().string();
        if (file.rfind("unifont", 0) == 0 && file.find("sample") == std::string::npos &&
            (ext == ".otf" || ext == ".ttf"))
            found.push_back(p.string());
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

// The glyph pixels of the text (true = ink), one row after another.
struct Mask {
    int w = 0, h = 0;
    std::vector<bool> ink;
};

Mask renderMask(const std::string& utf8) {
    Mask m;
    std::lock_guard<std::mutex> lock(fontMutex);
    if (!font || utf8.empty()) return m;
    SDL_Surface* s = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return m;
    // Solid rendering gives an 8-bit surface: index 0 is the background, 1 the ink.
    m.w = s->w, m.h = s->h;
    m.ink.resize(static_cast<std::size_t>(m.w) * m.h);
    SDL_LockSurface(s);
    for (int y = 0; y < m.h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < m.w; ++x) m.ink[static_cast<std::size_t>(y) * m.w + x] = row[x] != 0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return m;
}

}  // namespace

bool startTextDrawing() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: no text: %s\n", TTF_GetError());
        return false;
    }
    const std::string path = unifontPath();
    if (path.empty()) {
        std::fprintf(stderr, "assetgen: no unifont under %s (Debian's fonts-unifont)\n", kSystemFonts);
        return false;
    }
    font = TTF_OpenFont(path.c_str(), kUnifontPixels);
    if (!font) std::fprintf(stderr, "assetgen: cannot open %s: %s\n", path.c_str(), TTF_GetError());
    return font != nullptr;
}

int textWidth(const std::string& utf8, const TextStyle& style) {
    int w = 0;
    {
        std::lock_guard<std::mutex> lock(fontMutex);
        if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr) != 0) return 0;
    }
    return w * style.scale + 2 * style.outlineWidth;
}

bool drawText(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& style) {
    const Mask m = renderMask(utf8);
    if (m.w == 0) return font != nullptr && utf8.empty();
    const int k = std::max(1, style.scale), o = std::max(0, style.outlineWidth);
    const int left = static_cast<int>(cx - m.w * k / 2.0), top = static_cast<int>(cy - m.h * k / 2.0);
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m.w && y < m.h && m.ink[static_cast<std::size_t>(y) * m.w + x];
    };
    // The outline first, as a square grown around every ink pixel, then the ink over it.
    if (o > 0)
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (inked(x, y))
                    c.fillRect(left + x * k - o, top + y * k - o, k + 2 * o, k + 2 * o, style.outline);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (inked(x, y)) c.fillRect(left + x * k, top + y * k, k, k, style.colour);
    return true;
}

}  // namespace assetgen
