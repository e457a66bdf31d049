#pragma once
// The pictures of one renderer as textures, by picture name.

#include <array>
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Assets;
}

namespace engine::render {

// The pictures of one SDL_Renderer as textures, by picture name. A texture belongs to the
// renderer that made it, so each renderer keeps its own cache.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture; a missing picture gives the asset layer's placeholder. Null only
    // when the renderer cannot make textures at all. With `pixels`, also the texture's own pixels
    // when they are kept (keepPixels), else null.
    SDL_Texture* get(const std::string& picture, const SDL_Surface** pixels = nullptr);
    // The picture mirrored left to right and/or upside down, made once; null when it cannot be.
    // With `pixels`, also its own pixels when they are kept, else null.
    SDL_Texture* mirrored(const std::string& picture, bool acrossX, bool acrossY,
                          const SDL_Surface** pixels = nullptr);
    std::size_t size() const { return textures_.size(); }
    void clear();
    // Pictures made from now on keep their pixels beside their texture, for drawing them without SDL.
    void keepPixels() { keepPixels_ = true; }

  private:
    SDL_Renderer* renderer_;
    Assets& assets_;
    std::uint32_t format_;  // the renderer's own, so drawing never converts
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
    };
    std::map<std::string, Picture, std::less<>> textures_;
    bool keepPixels_ = false;
    // Index 0 mirrored left to right, 1 upside down, 2 both; each tried once.
    struct Twins {
        std::array<SDL_Texture*, 3> textures{};
        std::array<SDL_Surface*, 3> pixels{};
        std::array<bool, 3> tried{};
    };
    std::map<std::string, Twins, std::less<>> mirrored_;
};

}  // namespace engine::render
