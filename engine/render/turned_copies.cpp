// Preparing the software renderer's scratch pictures of mirrored, stretched or quarter-turned
// copies once per shape.

#include "engine/render/turned_copies.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::render {

namespace {

// Larger shapes than this are drawn directly: a scratch would cost more memory than it saves.
constexpr float kMaxCopySide = 2048;
// Room around the shape's box for SDL's own rounding of a turned box.
constexpr int kSlack = 2;

}  // namespace

// Blending and tint stay out of the key because draw sets them on the finished copy, so a picture
// that only fades keeps its scratch.
std::size_t TurnedCopies::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<const void*>()(key.texture);
    // Each step depends on what was mixed before, so swapping two values, such as width and
    // height, generally gives another hash.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (int v : {key.srcX, key.srcY, key.srcW, key.srcH, key.flip, key.scaling}) mix(std::hash<int>()(v));
    mix(std::hash<float>()(key.w));
    mix(std::hash<float>()(key.h));
    mix(std::hash<double>()(key.angle));
    return h;
}

// Must run while the renderer still lives, since SDL destroys a renderer's textures along with it.
TurnedCopies::~TurnedCopies() {
    for (auto& [key, entry] : entries_)
        if (entry.copy) SDL_DestroyTexture(entry.copy);
}

// Every entry left in the map has a copy, because draw erases one whose preparation fails.
std::size_t TurnedCopies::prepared() const {
    return entries_.size();
}

void TurnedCopies::draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                        SDL_RendererFlip flip, const SDL_Rect& clip) {
    // SDL places the copy at the whole pixel, cut toward zero.
    const float x = std::trunc(dst.x), y = std::trunc(dst.y);
    // Written as a negated whole so that a NaN size or position fails it and is drawn directly.
    // The position limit also keeps the casts to int below in range.
    if (!(dst.w > 0 && dst.h > 0 && dst.w <= kMaxCopySide && dst.h <= kMaxCopySide && std::fabs(x) < 1e7f &&
          std::fabs(y) < 1e7f)) {
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
        return;
    }
    // The scale mode changes the pixels of a stretched scratch, so it is part of the key.
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaling);
    const Key key{texture,
                  src.x,
                  src.y,
                  src.w,
                  src.h,
                  dst.w,
                  dst.h,
                  angle,
                  static_cast<int>(flip),
                  static_cast<int>(scaling)};
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    // Prepared on first sight. A failure drops the entry, so the next draw of this shape tries
    // again.
    if (fresh && !prepare(key, entry, clip)) {
        entries_.erase(it);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
        return;
    }
    entry.lastFrame = frame_;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Set at every draw, as draws with different tints or blending can share one copy.
    SDL_SetTextureBlendMode(entry.copy, blend);
    SDL_SetTextureColorMod(entry.copy, r, g, b);
    SDL_SetTextureAlphaMod(entry.copy, a);
    // The shape sits at (margin, margin) inside the scratch, so the scratch starts that much
    // further up and left. With a margin of 7, a picture at x 100.7 is cut to 100 and its scratch
    // lands at 93.
    const SDL_Rect at{static_cast<int>(x) - entry.margin, static_cast<int>(y) - entry.margin, entry.side,
                      entry.side};
    SDL_RenderCopy(renderer_, entry.copy, nullptr, &at);
}

bool TurnedCopies::prepare(const Key& key, Entry& entry, const SDL_Rect& clip) {
    // A square with room for the shape at any angle about its centre. A 10 by 4 shape gets margin
    // 5 + 2 = 7 and side 14 + 10 + 2 = 26; turned a quarter about (12, 9) it covers x 10 to 14 and
    // y 4 to 14.
    const int longest = static_cast<int>(std::ceil(std::max(key.w, key.h)));
    entry.margin = longest / 2 + kSlack;
    entry.side = 2 * entry.margin + longest + kSlack;
    entry.copy = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, entry.side, entry.side);
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    if (!entry.copy || SDL_SetRenderTarget(renderer_, entry.copy) != 0) {
        if (entry.copy) SDL_DestroyTexture(entry.copy);
        entry.copy = nullptr;
        return false;
    }
    // Cleared to transparent so that the room around the shape adds nothing when copied. The
    // renderer keeps this draw colour and mode afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied without blending or tint, the scratch lands as SDL made it; the node's blending and
    // tint apply when the copy is drawn.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(key.texture, &blend);
    SDL_GetTextureColorMod(key.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.texture, &a);
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.texture, 255);
    const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
    const SDL_FRect dst{static_cast<float>(entry.margin), static_cast<float>(entry.margin), key.w, key.h};
    // The middle of the shape, relative to dst, which is also the pivot SDL takes for the null
    // centre in draw's direct path.
    const SDL_FPoint centre{key.w / 2, key.h / 2};
    const bool ok = SDL_RenderCopyExF(renderer_, key.texture, &src, &dst, key.angle, &centre,
                                      static_cast<SDL_RendererFlip>(key.flip)) == 0;
    SDL_SetTextureBlendMode(key.texture, blend);
    SDL_SetTextureColorMod(key.texture, r, g, b);
    SDL_SetTextureAlphaMod(key.texture, a);
    // Restored even after a failure, because draw then falls back to drawing directly onto the
    // output.
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!ok) {
        SDL_DestroyTexture(entry.copy);
        entry.copy = nullptr;
    }
    return ok;
}

// Call once, after the frame's draws. An entry last drawn in frame 5 survives the end of frame 5
// and goes at the end of frame 6 unless drawn again.
void TurnedCopies::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame < frame_) {
            SDL_DestroyTexture(it->second.copy);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::render
