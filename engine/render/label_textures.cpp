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

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format) {
    SDL_Texture* texture = makeTexture(renderer, surface, format);
    SDL_FreeSurface(surface);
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
    const Size size = measureText(label.text(), style);
    entry.width = static_cast<int>(size.width);
    entry.height = static_cast<int>(size.height);
    entry.fill = toTexture(renderer_, rasterizeText(label.text(), style, false), format_);
    entry.outline = toTexture(renderer_, rasterizeText(label.text(), style, true), format_);
}

void LabelTextures::release(Entry& entry) {
    if (entry.fill) SDL_DestroyTexture(entry.fill);
    if (entry.outline) SDL_DestroyTexture(entry.outline);
    entry.fill = entry.outline = nullptr;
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
