// Making, reusing and dropping the textures of labels' text.

#include "engine/render/label_textures.hpp"

#include <SDL.h>

#include "engine/assets.hpp"
#include "engine/label.hpp"
#include "engine/render/text_raster.hpp"

namespace engine::render {

namespace {

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

LabelTextures::~LabelTextures() {
    for (auto& [label, entry] : entries_) release(entry);
}

const LabelTextures::Entry& LabelTextures::get(const Label& label) {
    auto [it, fresh] = entries_.try_emplace(&label);
    Entry& entry = it->second;
    const std::shared_ptr<const Node> owner = entry.owner.lock();
    if (fresh || owner.get() != &label || entry.version != label.version()) build(label, entry);
    return entry;
}

void LabelTextures::build(const Label& label, Entry& entry) {
    release(entry);
    ++rebuilds_;
    entry.owner = label.weak_from_this();
    entry.version = label.version();
    TextStyle style;
    style.fontPath = assets_.fontPath(label.font());
    style.pointSize = label.pointSize();
    style.outlineWidth = label.outlineWidth() > 0 ? label.outlineWidth() : 0;
    entry.outlineWidth = style.outlineWidth;
    const Size size = measureText(label.text(), style);
    entry.width = static_cast<int>(size.width);
    entry.height = static_cast<int>(size.height);
    entry.fill = toTexture(renderer_, rasterizeText(label.text(), style, false));
    entry.outline = toTexture(renderer_, rasterizeText(label.text(), style, true));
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
