#pragma once
// The drawn text of each label for one renderer, rebuilt only when the label changed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Assets;
class Label;
class Node;
}  // namespace engine

namespace engine::render {

// The drawn text of each label for one SDL_Renderer. A label's pictures are made again only when
// its version() has changed and with it what they show (text, font, size or outline); colour and
// opacity are applied when drawing, so tinting or fading a label costs no rebuild.
class LabelTextures {
  public:
    struct Entry {
        std::weak_ptr<const Node> owner;  // tells a live label from a new one at a reused address
        std::uint64_t version = 0;
        SDL_Texture* fill = nullptr;     // white glyphs, tinted with the label's colour
        SDL_Texture* outline = nullptr;  // white outline glyphs, tinted with the outline colour
        int width = 0;
        int height = 0;
        int outlineWidth = 0;
        // Where each picture has ink (not fully transparent pixels), from its top-left corner:
        // the rest of it blends to nothing, so drawing may skip it.
        SDL_Rect fillInk{};
        SDL_Rect outlineInk{};
        // The pictures' own pixels in the texture format, when kept (keepPixels).
        SDL_Surface* fillPixels = nullptr;
        SDL_Surface* outlinePixels = nullptr;
        // What the pictures show, so a label set again to the same text keeps them.
        std::string text;
        std::string font;
        float pointSize = 0;
    };

    LabelTextures(SDL_Renderer* renderer, Assets& assets);
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    // The label's current pictures, rebuilt first if it changed. Never null; an entry without
    // textures draws nothing (an empty text).
    const Entry& get(const Label& label);
    // Drops the pictures of labels that no longer exist.
    void sweep();
    // From now on each picture keeps its pixels beside its texture, for drawing it without SDL.
    void keepPixels() { keepPixels_ = true; }

    // How many times a label's pictures were made: lets tests see needless rebuilds.
    std::uint64_t rebuildCount() const { return rebuilds_; }
    std::size_t size() const { return entries_.size(); }

  private:
    void build(const Label& label, Entry& entry);
    static void release(Entry& entry);

    SDL_Renderer* renderer_;
    Assets& assets_;
    std::uint32_t format_;
    std::map<const Label*, Entry> entries_;
    std::uint64_t rebuilds_ = 0;
    bool keepPixels_ = false;
};

}  // namespace engine::render
