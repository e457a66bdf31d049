// SDL's blending of ARGB8888 copies, tinted, faded, added or plain, done eight or four pixels at a
// time.

#include "engine/render/exact_blend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVANE_EXACT_BLEND_AVX2 1
#endif

namespace engine::render {

namespace {

bool isArgb8888(const SDL_Surface& surface) {
    return surface.format && surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

// One pixel as SDL's blitter has it: the source's colour and alpha tinted and the colour weighted
// by the alpha; blending lays it over the output with what the alpha leaves of it, adding adds it
// to the output's colour, up to full, and keeps the output's alpha. A pixel whose tinted alpha is
// nought leaves the output as it was either way.
inline void blendPixel(Uint32 from, Uint32& into, Uint32 r, Uint32 g, Uint32 b, Uint32 a, Blending blending) {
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
    if (blending == Blending::add) {
        red = std::min<Uint32>(255, red + ((under >> 16) & 0xff));
        green = std::min<Uint32>(255, green + ((under >> 8) & 0xff));
        blue = std::min<Uint32>(255, blue + (under & 0xff));
        into = (under & 0xff000000u) | (red << 16) | (green << 8) | blue;
        return;
    }
    const Uint32 left = 255 - alpha;
    red += left * ((under >> 16) & 0xff) / 255;
    green += left * ((under >> 8) & 0xff) / 255;
    blue += left * (under & 0xff) / 255;
    alpha += left * (under >> 24) / 255;
    into = (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// One pixel of an untinted, opaque copy blended by alpha as SDL's own blitter for it has it: each
// channel's shares of source and output cut to 256ths apart, the output's alpha taking the full
// source alpha's share; opaque pixels copied, fully transparent ones skipped.
inline void layPixel(Uint32 from, Uint32& into) {
    const Uint32 alpha = from >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {
        into = from;
        return;
    }
    const Uint32 under = into;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 share = shift == 24 ? 255 : alpha;
        out |= ((((from >> shift) & 0xff) * share >> 8) + (((under >> shift) & 0xff) * (255 - alpha) >> 8))
               << shift;
    }
    into = out;
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every x up to 255 * 255, in each 16-bit lane.
inline __m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// The tinted pixels' colours weighted by their alpha, for two pixels, each channel in a 16-bit
// lane; the alpha lanes keep the tinted alpha. Weighting an opaque pixel by 255 keeps its colour,
// so every pixel may be weighted.
inline __m128i weighted(__m128i from, __m128i tint, __m128i& alpha) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i tinted = divide255(_mm_mullo_epi16(from, tint));
    alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m128i weight =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    return divide255(_mm_mullo_epi16(tinted, weight));
}

// blendPixel over a row, four pixels at a time. A pixel whose alpha is nought is weighted to
// nothing and keeps all of the output, as there.
void blendRow(const Uint32* in, Uint32* out, int n, Uint32 r, Uint32 g, Uint32 b, Uint32 a,
              Blending blending) {
    const auto lane = [](Uint32 v) { return static_cast<short>(v); };
    const __m128i tint =
        _mm_set_epi16(lane(a), lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Four fully transparent pixels leave the output as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(from, alphaBytes), zero)) == 0xffff) continue;
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i alphaLow, alphaHigh;
        const __m128i ownLow = weighted(_mm_unpacklo_epi8(from, zero), tint, alphaLow);
        const __m128i ownHigh = weighted(_mm_unpackhi_epi8(from, zero), tint, alphaHigh);
        __m128i result;
        if (blending == Blending::add) {
            // Added with saturation, byte by byte; the output's alpha gets nothing.
            result = _mm_adds_epu8(under, _mm_andnot_si128(alphaBytes, _mm_packus_epi16(ownLow, ownHigh)));
        } else {
            const __m128i low = _mm_add_epi16(
                ownLow,
                divide255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaLow), _mm_unpacklo_epi8(under, zero))));
            const __m128i high = _mm_add_epi16(
                ownHigh,
                divide255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaHigh), _mm_unpackhi_epi8(under, zero))));
            result = _mm_packus_epi16(low, high);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
    for (; i < n; ++i) blendPixel(in[i], out[i], r, g, b, a, blending);
}

// layPixel for two pixels, each channel in a 16-bit lane.
inline __m128i layTwo(__m128i from, __m128i under) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(from, 0xff), 0xff);
    const __m128i share = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, share), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, alpha)), 8));
}

// layPixel over a row, four pixels at a time.
void layRow(const Uint32* in, Uint32* out, int n) {
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i alpha = _mm_and_si128(from, alphaBytes);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBytes);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        __m128i result = from;
        if (_mm_movemask_epi8(opaque) != 0xffff) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i laid =
                _mm_packus_epi16(layTwo(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(under, zero)),
                                 layTwo(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(under, zero)));
            result = _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, from), _mm_and_si128(clear, under)),
                                  _mm_andnot_si128(_mm_or_si128(opaque, clear), laid));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
    for (; i < n; ++i) layPixel(in[i], out[i]);
}
#else
void blendRow(const Uint32* in, Uint32* out, int n, Uint32 r, Uint32 g, Uint32 b, Uint32 a,
              Blending blending) {
    for (int i = 0; i < n; ++i) blendPixel(in[i], out[i], r, g, b, a, blending);
}

void layRow(const Uint32* in, Uint32* out, int n) {
    for (int i = 0; i < n; ++i) layPixel(in[i], out[i]);
}
#endif

#if defined(QUORVANE_EXACT_BLEND_AVX2)
// The same, eight pixels at a time, on processors that have AVX2 (most do): the per-lane
// arithmetic is that of blendRow, each 128-bit half on its own.
__attribute__((target("avx2"))) inline __m256i divide255x8(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

template <bool kTinted>
__attribute__((target("avx2"))) inline __m256i weightedx8(__m256i from, __m256i tint, __m256i& alpha) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    // Tinting by white and full opacity keeps every value.
    const __m256i tinted = kTinted ? divide255x8(_mm256_mullo_epi16(from, tint)) : from;
    alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m256i weight = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, alpha),
                                           _mm256_and_si256(alphaLanes, _mm256_set1_epi16(255)));
    return divide255x8(_mm256_mullo_epi16(tinted, weight));
}

// Eight pixels of a row from `i` on. The last pixels of a row are read and written through a mask;
// the pixels masked off read as fully transparent and are not written.
struct EightPixels {
    bool whole;
    __m256i mask;
};

__attribute__((target("avx2"))) inline EightPixels eightAt(int i, int n) {
    return {i + 8 <= n,
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))};
}

__attribute__((target("avx2"))) inline __m256i loadEight(const Uint32* at, const EightPixels& eight) {
    return eight.whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                       : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), eight.mask);
}

__attribute__((target("avx2"))) inline void storeEight(Uint32* at, const EightPixels& eight, __m256i v) {
    if (eight.whole)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(at), eight.mask, v);
}

template <bool kTinted, Blending kBlending>
__attribute__((target("avx2"))) void blendRowAvx2(const Uint32* in, Uint32* out, int n, Uint32 r, Uint32 g,
                                                  Uint32 b, Uint32 a) {
    const auto lane = [](Uint32 v) { return static_cast<short>(v); };
    const __m256i tint =
        _mm256_set_epi16(lane(a), lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b), lane(a),
                         lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b));
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    for (int i = 0; i < n; i += 8) {
        const EightPixels eight = eightAt(i, n);
        const __m256i from = loadEight(in + i, eight);
        if (_mm256_testz_si256(from, alphaBytes)) continue;  // eight fully transparent pixels
        const __m256i under = loadEight(out + i, eight);
        __m256i alphaLow, alphaHigh;
        const __m256i ownLow = weightedx8<kTinted>(_mm256_unpacklo_epi8(from, zero), tint, alphaLow);
        const __m256i ownHigh = weightedx8<kTinted>(_mm256_unpackhi_epi8(from, zero), tint, alphaHigh);
        __m256i result;
        if constexpr (kBlending == Blending::add) {
            result = _mm256_adds_epu8(under,
                                      _mm256_andnot_si256(alphaBytes, _mm256_packus_epi16(ownLow, ownHigh)));
        } else {
            const __m256i low =
                _mm256_add_epi16(ownLow, divide255x8(_mm256_mullo_epi16(_mm256_sub_epi16(full, alphaLow),
                                                                        _mm256_unpacklo_epi8(under, zero))));
            const __m256i high =
                _mm256_add_epi16(ownHigh, divide255x8(_mm256_mullo_epi16(_mm256_sub_epi16(full, alphaHigh),
                                                                         _mm256_unpackhi_epi8(under, zero))));
            result = _mm256_packus_epi16(low, high);
        }
        storeEight(out + i, eight, result);
    }
}

__attribute__((target("avx2"))) void layRowAvx2(const Uint32* in, Uint32* out, int n, Uint32, Uint32, Uint32,
                                                Uint32) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const auto lay = [&](__m256i from, __m256i under) __attribute__((target("avx2"))) {
        const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(from, 0xff), 0xff);
        const __m256i share =
            _mm256_or_si256(_mm256_andnot_si256(alphaLanes, alpha), _mm256_and_si256(alphaLanes, full));
        return _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(from, share), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, alpha)), 8));
    };
    for (int i = 0; i < n; i += 8) {
        const EightPixels eight = eightAt(i, n);
        const __m256i from = loadEight(in + i, eight);
        const __m256i alpha = _mm256_and_si256(from, alphaBytes);
        if (_mm256_testz_si256(from, alphaBytes)) continue;  // eight fully transparent pixels
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaBytes);
        __m256i result = from;
        if (_mm256_movemask_epi8(opaque) != -1) {
            const __m256i under = loadEight(out + i, eight);
            const __m256i laid =
                _mm256_packus_epi16(lay(_mm256_unpacklo_epi8(from, zero), _mm256_unpacklo_epi8(under, zero)),
                                    lay(_mm256_unpackhi_epi8(from, zero), _mm256_unpackhi_epi8(under, zero)));
            result = _mm256_blendv_epi8(_mm256_blendv_epi8(laid, under, clear), from, opaque);
        }
        storeEight(out + i, eight, result);
    }
}

using RowBlender = void (*)(const Uint32*, Uint32*, int, Uint32, Uint32, Uint32, Uint32);

RowBlender avx2Blender(Tint tint, Blending blending) {
    if (blending == Blending::alpha && tint.neutral()) return layRowAvx2;
    if (blending == Blending::add)
        return tint.neutral() ? blendRowAvx2<false, Blending::add> : blendRowAvx2<true, Blending::add>;
    return blendRowAvx2<true, Blending::alpha>;
}
#endif

// Whether rows go eight pixels at a time: where the processor can.
bool wideRows() {
#if defined(QUORVANE_EXACT_BLEND_AVX2)
    static const bool present = __builtin_cpu_supports("avx2");
    return present;
#else
    return false;
#endif
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// A test pattern of every alpha on each row, against a spread of source colours and outputs.
Uint32 patternPixel(int x, int y, std::uint32_t salt) {
    std::uint32_t h = (static_cast<std::uint32_t>(y) * 2654435761u) ^ (salt * 40503u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (static_cast<Uint32>((x + y) & 0xff) << 24) | (h & 0xffffff);
}

// exactBlend, with rows eight pixels at a time or not.
void blendCopy(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
               const SDL_Rect& clip, Tint tint, Blending blending, bool wide) {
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

#if defined(QUORVANE_EXACT_BLEND_AVX2)
    const RowBlender wideRow = wide ? avx2Blender(tint, blending) : nullptr;
#else
    (void)wide;
#endif
    for (int row = 0; row < drawn.h; ++row) {
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                            static_cast<std::ptrdiff_t>(part.y + row) * source.pitch) +
            part.x;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                              static_cast<std::ptrdiff_t>(drawn.y + row) * target.pitch) +
                    drawn.x;
#if defined(QUORVANE_EXACT_BLEND_AVX2)
        if (wideRow) {
            wideRow(in, out, drawn.w, tint.r, tint.g, tint.b, tint.a);
            continue;
        }
#endif
        if (blending == Blending::alpha && tint.neutral())
            layRow(in, out, drawn.w);
        else
            blendRow(in, out, drawn.w, tint.r, tint.g, tint.b, tint.a, blending);
    }
}

}  // namespace

void exactBlend(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                const SDL_Rect& clip, Tint tint, Blending blending) {
    blendCopy(source, from, target, x, y, clip, tint, blending, wideRows());
}

namespace {

struct Case {
    Tint tint;
    Blending blending;
};
// SDL blends an untinted, opaque copy by alpha with one blitter and every other copy with another:
// each family is checked on its own, so that one that differs leaves only its copies to SDL.
constexpr std::array<Case, 10> kTintedOrAdded = {{
    {{0, 0, 0, 255}, Blending::alpha},
    {{255, 255, 255, 128}, Blending::alpha},
    {{200, 100, 50, 255}, Blending::alpha},
    {{17, 240, 90, 77}, Blending::alpha},
    {{255, 255, 255, 1}, Blending::alpha},
    {{255, 0, 0, 254}, Blending::alpha},
    {{255, 255, 255, 255}, Blending::add},
    {{255, 255, 255, 100}, Blending::add},
    {{40, 200, 255, 255}, Blending::add},
    {{90, 10, 250, 180}, Blending::add},
}};
constexpr std::array<Case, 1> kUntinted = {{{{255, 255, 255, 255}, Blending::alpha}}};

template <std::size_t N>
bool blendsAsSdl(const std::array<Case, N>& cases) {
    // Seven columns past a multiple of eight: rows end with eight, four and one pixel steps.
    constexpr int kWide = 263, kHigh = 48;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = source && bySdl && byUs;
    std::vector<Uint32> under(static_cast<std::size_t>(kWide) * kHigh);
    for (std::uint32_t t = 0; same && t < cases.size(); ++t) {
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                Uint32 pixel = patternPixel(x, y, t);
                // Every fourth row has long opaque and fully transparent runs, as pictures do.
                if (y % 4 == 3 && x < 180) pixel = (pixel & 0xffffff) | (x < 100 ? 0xff000000u : 0);
                static_cast<Uint32*>(source->pixels)[y * source->pitch / 4 + x] = pixel;
                // The output's alpha runs the other way, so each source alpha meets many.
                under[static_cast<std::size_t>(y) * kWide + static_cast<std::size_t>(x)] =
                    (patternPixel(255 - x, y, t + 100) & 0xffffff) |
                    (static_cast<Uint32>((x * 7 + y * 31) & 0xff) << 24);
            }
        }
        const auto lay = [&under](SDL_Surface* out) {
            for (int y = 0; y < kHigh; ++y)
                std::copy_n(under.begin() + static_cast<std::ptrdiff_t>(y) * kWide, kWide,
                            static_cast<Uint32*>(out->pixels) + y * out->pitch / 4);
        };
        lay(bySdl);
        const Case& c = cases[t];
        SDL_SetSurfaceBlendMode(source,
                                c.blending == Blending::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(source, c.tint.a);
        SDL_Rect at{0, 0, kWide, kHigh};
        same = SDL_BlitSurface(source, nullptr, bySdl, &at) == 0;
        // Both ways of going along a row, where the processor has the wide one.
        for (bool wide : {false, true}) {
            if (wide && !wideRows()) continue;
            lay(byUs);
            blendCopy(*source, {0, 0, kWide, kHigh}, *byUs, 0, 0, {0, 0, kWide, kHigh}, c.tint, c.blending,
                      wide);
            for (int y = 0; same && y < kHigh; ++y)
                same = std::equal(static_cast<const Uint32*>(bySdl->pixels) + y * bySdl->pitch / 4,
                                  static_cast<const Uint32*>(bySdl->pixels) + y * bySdl->pitch / 4 + kWide,
                                  static_cast<const Uint32*>(byUs->pixels) + y * byUs->pitch / 4);
        }
    }
    for (SDL_Surface* s : {source, bySdl, byUs})
        if (s) SDL_FreeSurface(s);
    return same;
}

template <std::size_t N>
bool checkedOnce(const std::array<Case, N>& cases, const char* which) {
    const bool same = blendsAsSdl(cases);
    if (!same) std::fprintf(stderr, "render: SDL blends %s copies its own way here; SDL draws them\n", which);
    return same;
}

}  // namespace

bool exactBlendMatchesSdl() {
    return blendsAsSdl(kTintedOrAdded) && blendsAsSdl(kUntinted);
}

bool exactBlendApplies(const SDL_Surface& source, const SDL_Surface& target, Tint tint, Blending blending) {
    static const bool tintedOrAdded = checkedOnce(kTintedOrAdded, "tinted, faded or added");
    static const bool untinted = checkedOnce(kUntinted, "untinted");
    const bool matches = blending == Blending::alpha && tint.neutral() ? untinted : tintedOrAdded;
    return matches && isArgb8888(source) && isArgb8888(target);
}

}  // namespace engine::render
