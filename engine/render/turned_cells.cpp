// Preparing the two triangles of a turned picture once and copying them while it stands still.

#include "engine/render/turned_cells.hpp"

#include "engine/render/exact_blend.hpp"
#include "engine/render/native_format.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

namespace engine::render {

namespace {

constexpr int kTriangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
constexpr int kAllCorners[6] = {0, 1, 2, 2, 1, 3};
// Larger turned pictures than this are drawn directly: the halves would cost more memory than
// they save time.
constexpr int kMaxSide = 2048;
// Corners beyond this many pixels from the output are a broken transform: drawn directly.
constexpr float kMaxCoordinate = 1 << 20;

}  // namespace

std::size_t TurnedCells::KeyHash::operator()(const Key& key) const {
    // FNV-1a over what tells two drawings apart.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
    };
    mix(std::hash<const void*>()(key.texture));
    for (std::uint32_t bits : key.corners) mix(bits);
    for (std::uint8_t c : key.colour) mix(c);
    mix(static_cast<std::uint64_t>(key.blend));
    return static_cast<std::size_t>(h);
}

TurnedCells::TurnedCells(SDL_Renderer* renderer, Uint32 outputFormat)
    : renderer_(renderer),
      format_(SDL_ISPIXELFORMAT_ALPHA(outputFormat) ? outputFormat : Uint32{SDL_PIXELFORMAT_ARGB8888}) {}

TurnedCells::~TurnedCells() {
    for (auto& [key, entry] : entries_) release(entry);
}

void TurnedCells::release(Entry& entry) {
    for (Half& half : entry.halves) {
        if (half.texture) SDL_DestroyTexture(half.texture);
        if (half.pixels) SDL_FreeSurface(half.pixels);
        half.texture = nullptr;
        half.pixels = nullptr;
    }
    entry.ready = false;
}

std::size_t TurnedCells::prepared() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.ready; }));
}

void TurnedCells::draw(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& corners, SDL_BlendMode blend,
                       const SDL_Rect& clip) {
    auto direct = [&] { SDL_RenderGeometry(renderer_, texture, corners.data(), 4, kAllCorners, 6); };
    if (blend != SDL_BLENDMODE_ADD) return direct();
    // The software renderer places a triangle's corners at whole pixels, cut toward zero; cut so,
    // a picture shifted by whole pixels is the same picture, and a still one keys the same.
    std::array<float, 8> whole{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        whole[i * 2] = std::trunc(corners[i].position.x);
        whole[i * 2 + 1] = std::trunc(corners[i].position.y);
        if (!(std::fabs(whole[i * 2]) < kMaxCoordinate && std::fabs(whole[i * 2 + 1]) < kMaxCoordinate))
            return direct();  // also NaN
    }
    float originX = whole[0], originY = whole[1];
    for (std::size_t i = 1; i < corners.size(); ++i) {
        originX = std::min(originX, whole[i * 2]);
        originY = std::min(originY, whole[i * 2 + 1]);
    }

    Key key;
    key.texture = texture;
    key.blend = static_cast<int>(blend);
    key.colour = {corners[0].color.r, corners[0].color.g, corners[0].color.b, corners[0].color.a};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        key.corners[i * 4] = std::bit_cast<std::uint32_t>(whole[i * 2] - originX);
        key.corners[i * 4 + 1] = std::bit_cast<std::uint32_t>(whole[i * 2 + 1] - originY);
        key.corners[i * 4 + 2] = std::bit_cast<std::uint32_t>(corners[i].tex_coord.x);
        key.corners[i * 4 + 3] = std::bit_cast<std::uint32_t>(corners[i].tex_coord.y);
    }
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    const bool seenLastFrame = !fresh && entry.lastFrame + 1 == frame_;
    // The same shape at another whole-pixel place is the same copy, placed there.
    const int x = static_cast<int>(originX), y = static_cast<int>(originY);
    entry.lastFrame = frame_;
    if (!entry.ready && !(seenLastFrame && prepare(key, entry, corners, clip))) return direct();
    for (const Half& half : entry.halves) {
        if (!half.texture) continue;
        SDL_Rect at = half.at;
        at.x += x;
        at.y += y;
        if (output_ && half.pixels && !SDL_GetRenderTarget(renderer_) &&
            exactBlendApplies(*half.pixels, *output_, {}, Blending::add)) {
            SDL_RenderFlush(renderer_);  // what SDL still holds lands first
            exactBlend(*half.pixels, {0, 0, at.w, at.h}, *output_, at.x, at.y, clip, {}, Blending::add);
        } else {
            SDL_RenderCopy(renderer_, half.texture, nullptr, &at);
        }
    }
}

bool TurnedCells::prepare(const Key& key, Entry& entry, const std::array<SDL_Vertex, 4>& corners,
                          const SDL_Rect& clip) {
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    bool ok = true;
    for (std::size_t h = 0; h < entry.halves.size() && ok; ++h) {
        SDL_Vertex shifted[3];
        float maxX = 0, maxY = 0;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(kTriangles[h][c]);
            shifted[c] = corners[i];
            shifted[c].position = {std::bit_cast<float>(key.corners[i * 4]),
                                   std::bit_cast<float>(key.corners[i * 4 + 1])};
            maxX = std::max(maxX, shifted[c].position.x);
            maxY = std::max(maxY, shifted[c].position.y);
        }
        const int w = static_cast<int>(std::ceil(maxX)) + 1, hgt = static_cast<int>(std::ceil(maxY)) + 1;
        if (w > kMaxSide || hgt > kMaxSide) {
            ok = false;
            break;
        }
        Half& half = entry.halves[h];
        half.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, hgt);
        if (!half.texture || SDL_SetRenderTarget(renderer_, half.texture) != 0) {
            ok = false;
            break;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Drawn as a copy, the texture's pixels are the triangle's own; its blending happens when
        // the half is copied onto the output.
        SDL_BlendMode saved = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(key.texture, &saved);
        SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
        static constexpr int kOne[3] = {0, 1, 2};
        ok = SDL_RenderGeometry(renderer_, key.texture, shifted, 3, kOne, 3) == 0;
        SDL_SetTextureBlendMode(key.texture, saved);
        SDL_SetTextureBlendMode(half.texture, static_cast<SDL_BlendMode>(key.blend));
        half.at = {0, 0, w, hgt};
    }
    if (ok) mergeHalves(entry);
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!ok) {
        release(entry);
        return false;
    }
    entry.ready = true;
    ++preparations_;
    return true;
}

void TurnedCells::mergeHalves(Entry& entry) {
    // Halves that share no pixel add up to one picture holding each pixel of either: copying it
    // once adds the same as copying both, over half the area.
    Half& first = entry.halves[0];
    Half& second = entry.halves[1];
    const int w = std::max(first.at.w, second.at.w), h = std::max(first.at.h, second.at.h);
    std::vector<Uint32> merged(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    std::vector<Uint32> pixels;
    for (Half* half : {&first, &second}) {
        pixels.assign(static_cast<std::size_t>(half->at.w) * static_cast<std::size_t>(half->at.h), 0);
        if (SDL_SetRenderTarget(renderer_, half->texture) != 0 ||
            SDL_RenderReadPixels(renderer_, nullptr, format_, pixels.data(), half->at.w * 4) != 0)
            return;
        for (int y = 0; y < half->at.h; ++y) {
            for (int x = 0; x < half->at.w; ++x) {
                const Uint32 p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(half->at.w) +
                                        static_cast<std::size_t>(x)];
                Uint32& into = merged[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(x)];
                if (p == 0) continue;
                if (into != 0) return;  // they overlap: both halves stay
                into = p;
            }
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(merged.data(), w, h, 32, w * 4, format_);
    SDL_Texture* whole = makeTexture(renderer_, surface, format_);
    // Kept for adding it here: a copy of its own, the merged pixels go with this call.
    SDL_Surface* kept = whole && output_ && surface ? SDL_DuplicateSurface(surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!whole) return;
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_ADD);
    SDL_DestroyTexture(first.texture);
    SDL_DestroyTexture(second.texture);
    first = {whole, kept, {0, 0, w, h}};
    second = {};
}

void TurnedCells::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame < frame_) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::render
