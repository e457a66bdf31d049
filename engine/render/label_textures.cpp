// Making, reusing and dropping the textures of labels' text.

#include "engine/render/label_textures.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/assets.hpp"
#include "engine/label.hpp"
#include "engine/render/native_format.hpp"
#include "engine/render/text_raster.hpp"

namespace engine::render {

namespace {

// The smallest rectangle holding every pixel of the picture that is not fully transparent.
SDL_Rect inkOf(SDL_Surface* surface) {
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    const Uint32 alpha = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // From each end to the first inked pixel: a row's ink lies between.
        int first = 0;
        while (first < surface->w && (row[first] & alpha) == 0) ++first;
        if (first == surface->w) continue;
        int last = surface->w - 1;
        while ((row[last] & alpha) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The texture of a text picture, which it frees; with `kept`, its pixels in `format` stay there.
SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format, SDL_Rect& ink,
                       SDL_Surface** kept) {
    ink = surface && surface->format->BytesPerPixel == 4 ? inkOf(surface)
          : surface                                      ? SDL_Rect{0, 0, surface->w, surface->h}
                                                         : SDL_Rect{0, 0, 0, 0};
    if (!surface) return nullptr;
    SDL_Surface* native =
        surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Texture* texture = makeTexture(renderer, native ? native : surface, format);
    if (native != surface) SDL_FreeSurface(surface);
    if (kept && texture)
        *kept = native;
    else if (native)
        SDL_FreeSurface(native);
    return texture;
}

}  // namespace

LabelTextures::LabelTextures(SDL_Renderer* renderer, Assets& assets)
    : renderer_(renderer), assets_(assets), format_(nativeTextureFormat(renderer)) {}

LabelTextures::~LabelTextures() {
    for (auto& [label, entry] : entries_) release(entry);
}

const LabelTextures::Entry& LabelTextures::get(const Label& label) {
    auto [it, fresh] = entries_.try_emplace(&label);
    Entry& entry = it->second;
    const std::shared_ptr<const Node> owner = entry.owner.lock();
    if (fresh || owner.get() != &label) {
        build(label, entry);
    } else if (entry.version != label.version()) {
        // A text set again to what it was (a counter that did not move) keeps its pictures.
        if (entry.text == label.text() && entry.font == label.font() &&
            entry.pointSize == label.pointSize() && entry.outlineWidth == std::max(0, label.outlineWidth()))
            entry.version = label.version();
        else
            build(label, entry);
    }
    return entry;
}

void LabelTextures::build(const Label& label, Entry& entry) {
    release(entry);
    ++rebuilds_;
    entry.owner = label.weak_from_this();
    entry.version = label.version();
    entry.text = label.text();
    entry.font = label.font();
    entry.pointSize = label.pointSize();
    TextStyle style;
    style.fontPath = assets_.fontPath(label.font());
    style.pointSize = label.pointSize();
    style.outlineWidth = label.outlineWidth() > 0 ? label.outlineWidth() : 0;
    entry.outlineWidth = style.outlineWidth;
    // The fill picture has the measured size: measured again only when there is none.
    // Made in the texture format, so they need no converting.
    SDL_Surface* fill = rasterizeText(label.text(), style, false, format_);
    if (fill) {
        entry.width = fill->w;
        entry.height = fill->h;
    } else {
        const Size size = measureText(label.text(), style);
        entry.width = static_cast<int>(size.width);
        entry.height = static_cast<int>(size.height);
    }
    entry.fill =
        toTexture(renderer_, fill, format_, entry.fillInk, keepPixels_ ? &entry.fillPixels : nullptr);
    entry.outline = toTexture(renderer_, rasterizeText(label.text(), style, true, format_), format_,
                              entry.outlineInk, keepPixels_ ? &entry.outlinePixels : nullptr);
}

void LabelTextures::release(Entry& entry) {
    if (entry.fill) SDL_DestroyTexture(entry.fill);
    if (entry.outline) SDL_DestroyTexture(entry.outline);
    if (entry.fillPixels) SDL_FreeSurface(entry.fillPixels);
    if (entry.outlinePixels) SDL_FreeSurface(entry.outlinePixels);
    entry.fill = entry.outline = nullptr;
    entry.fillPixels = entry.outlinePixels = nullptr;
}

void LabelTextures::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
