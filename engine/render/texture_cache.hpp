#pragma once
// The pictures of one renderer as textures, by picture name.

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Assets;
}

namespace engine::render {

// The pictures of one SDL_Renderer as textures, by picture name. A texture belongs to the
// renderer that made it, so each renderer keeps its own cache.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, Assets& assets) : renderer_(renderer), assets_(assets) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture; a missing picture gives the asset layer's placeholder. Null only
    // when the renderer cannot make textures at all.
    SDL_Texture* get(const std::string& picture);
    std::size_t size() const { return textures_.size(); }
    void clear();

  private:
    SDL_Renderer* renderer_;
    Assets& assets_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace engine::render
