// SDL's blending of a tinted or faded ARGB8888 copy, done row by row over the pixels that have ink.

#include "engine/render/tinted_blend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

bool isArgb8888(const SDL_Surface& surface) {
    return surface.format && surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

// One pixel as SDL's blitter for a modulated, blended copy has it: the source's colour and alpha
// tinted, the colour weighted by the alpha, then laid over the output with what the alpha leaves.
// A pixel whose tinted alpha is nought leaves the output as it was.
inline void blendPixel(Uint32 from, Uint32& into, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    Uint32 alpha = (from >> 24) * a / 255;
    if (alpha == 0) return;
    Uint32 red = ((from >> 16) & 0xff) * r / 255;
    Uint32 green = ((from >> 8) & 0xff) * g / 255;
    Uint32 blue = (from & 0xff) * b / 255;
    if (alpha < 255) {
        red = red * alpha / 255;
        green = green * alpha / 255;
        blue = blue * alpha / 255;
    }
    const Uint32 under = into;
    const Uint32 left = 255 - alpha;
    red += left * ((under >> 16) & 0xff) / 255;
    green += left * ((under >> 8) & 0xff) / 255;
    blue += left * (under & 0xff) / 255;
    alpha += left * (under >> 24) / 255;
    into = (alpha << 24) | (red << 16) | (green << 8) | blue;
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every x up to 255 * 255, in each 16-bit lane.
inline __m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// blendPixel for two pixels, each channel in a 16-bit lane. A pixel whose alpha is nought is
// weighted to nothing and keeps all of the output, as there.
inline __m128i blendTwo(__m128i from, __m128i under, __m128i tint) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tinted = divide255(_mm_mullo_epi16(from, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
    // Weighting an opaque pixel's colour by 255 keeps it, so every pixel may be weighted.
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    const __m128i own = divide255(_mm_mullo_epi16(tinted, weight));
    const __m128i left = _mm_sub_epi16(full, alpha);
    return _mm_add_epi16(own, divide255(_mm_mullo_epi16(left, under)));
}

// blendPixel over a row, four pixels at a time.
void blendRow(const Uint32* in, Uint32* out, int n, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    const auto lane = [](Uint32 v) { return static_cast<short>(v); };
    const __m128i tint =
        _mm_set_epi16(lane(a), lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Four fully transparent pixels leave the output as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(from, alphaBytes), zero)) == 0xffff) continue;
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(under, zero), tint);
        const __m128i high = blendTwo(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(under, zero), tint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    for (; i < n; ++i) blendPixel(in[i], out[i], r, g, b, a);
}
#else
void blendRow(const Uint32* in, Uint32* out, int n, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    for (int i = 0; i < n; ++i) blendPixel(in[i], out[i], r, g, b, a);
}
#endif

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// A test pattern of every alpha against a spread of source colours and outputs under it.
Uint32 patternPixel(int x, int y, std::uint32_t salt) {
    std::uint32_t h = (static_cast<std::uint32_t>(y) * 2654435761u) ^ (salt * 40503u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (static_cast<Uint32>(x) << 24) | (h & 0xffffff);
}

}  // namespace

void tintedBlend(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                 const SDL_Rect& clip, Tint tint) {
    // The source part within the source, moved with where it lands, as SDL cuts it.
    SDL_Rect part;
    if (!intersect(from, {0, 0, source.w, source.h}, part)) return;
    SDL_Rect landing{x + part.x - from.x, y + part.y - from.y, part.w, part.h};
    SDL_Rect bounds;
    if (!intersect(clip, {0, 0, target.w, target.h}, bounds)) return;
    SDL_Rect drawn;
    if (!intersect(landing, bounds, drawn)) return;
    part.x += drawn.x - landing.x;
    part.y += drawn.y - landing.y;

    const Uint32 r = tint.r, g = tint.g, b = tint.b, a = tint.a;
    for (int row = 0; row < drawn.h; ++row) {
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                            static_cast<std::ptrdiff_t>(part.y + row) * source.pitch) +
            part.x;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                              static_cast<std::ptrdiff_t>(drawn.y + row) * target.pitch) +
                    drawn.x;
        blendRow(in, out, drawn.w, r, g, b, a);
    }
}

bool tintedBlendMatchesSdl() {
    constexpr int kWide = 256, kHigh = 48;
    static constexpr std::array<Tint, 6> kTints = {{
        {0, 0, 0, 255},
        {255, 255, 255, 128},
        {200, 100, 50, 255},
        {17, 240, 90, 77},
        {255, 255, 255, 1},
        {255, 0, 0, 254},
    }};
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = source && bySdl && byUs;
    std::vector<Uint32> under(static_cast<std::size_t>(kWide) * kHigh);
    for (std::uint32_t t = 0; same && t < kTints.size(); ++t) {
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                static_cast<Uint32*>(source->pixels)[y * source->pitch / 4 + x] = patternPixel(x, y, t);
                // The output's alpha runs the other way, so each source alpha meets many.
                under[static_cast<std::size_t>(y) * kWide + static_cast<std::size_t>(x)] =
                    (patternPixel(255 - x, y, t + 100) & 0xffffff) |
                    (static_cast<Uint32>((x * 7 + y * 31) & 0xff) << 24);
            }
        }
        for (SDL_Surface* out : {bySdl, byUs})
            for (int y = 0; y < kHigh; ++y)
                std::copy_n(under.begin() + static_cast<std::ptrdiff_t>(y) * kWide, kWide,
                            static_cast<Uint32*>(out->pixels) + y * out->pitch / 4);
        const Tint tint = kTints[t];
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(source, tint.a);
        SDL_Rect at{0, 0, kWide, kHigh};
        same = SDL_BlitSurface(source, nullptr, bySdl, &at) == 0;
        tintedBlend(*source, {0, 0, kWide, kHigh}, *byUs, 0, 0, {0, 0, kWide, kHigh}, tint);
        for (int y = 0; same && y < kHigh; ++y)
            same = std::equal(static_cast<const Uint32*>(bySdl->pixels) + y * bySdl->pitch / 4,
                              static_cast<const Uint32*>(bySdl->pixels) + y * bySdl->pitch / 4 + kWide,
                              static_cast<const Uint32*>(byUs->pixels) + y * byUs->pitch / 4);
    }
    for (SDL_Surface* s : {source, bySdl, byUs})
        if (s) SDL_FreeSurface(s);
    return same;
}

bool tintedBlendApplies(const SDL_Surface& source, const SDL_Surface& target, Tint tint) {
    static const bool matches = [] {
        const bool same = tintedBlendMatchesSdl();
        if (!same) std::fprintf(stderr, "render: SDL blends tinted copies its own way; SDL draws them\n");
        return same;
    }();
    return matches && !tint.neutral() && isArgb8888(source) && isArgb8888(target);
}

}  // namespace engine::render
