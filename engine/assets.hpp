#pragma once
// Assets: the pictures, sounds and fonts of the asset folder, and what was asked for and not found.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

struct SDL_Surface;

namespace engine {

// Finds pictures, sounds and fonts in the asset folder. Picture sizes are known without a window,
// from the file's header where it tells them; pictures load with SDL_image into memory surfaces
// when they are first drawn.
//
// Error policy: a missing or unreadable asset is reported once on standard error, listed in
// missing(), and replaced by a placeholder (an 8 x 8 magenta picture, silence, the stand-in font).
class Assets {
  public:
    Assets();
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    void setRoot(const std::string& dir);
    const std::string& root() const { return root_; }

    // Size of a picture in pixels; 8 x 8 for a missing one. A PNG is measured from its header and
    // decoded only when drawn (a picture whose header reads but whose pixels do not is reported
    // then, and drawn as the placeholder at the size its header gave).
    Size pictureSize(const std::string& name);
    // The loaded picture (owned by the cache, RGBA), or the placeholder. Never null.
    SDL_Surface* picture(const std::string& name);
    // Full path of a sound: as given, then the stem with ".ogg", then ".wav". Empty if none. Looked
    // up once a name and kept (valid until clearCache): a sound played on every hit costs no copy.
    const std::string& soundPath(const std::string& name);
    // Full path of the font file for a font name (name.ttf or name.otf in the pack), else the
    // stand-in pixel font of fonts-unifont. Empty (with one message) when there is no font at all.
    std::string fontPath(const std::string& name);

    // Every picture or sound asked for and not found, in the order first asked.
    const std::vector<std::string>& missing() const { return missing_; }
    void clearCache();
    // Differs for every cache and every clearing of it: what was measured under one stamp is
    // known to this cache while the stamp stands.
    std::uint64_t cacheStamp() const { return cacheStamp_; }

  private:
    // True the first time a name is reported.
    bool reportMissing(const std::string& name);
    std::string inRoot(const std::string& name) const;

    std::string root_;
    std::map<std::string, SDL_Surface*> pictures_;
    std::map<std::string, Size> sizes_;  // measured from the header, not yet decoded
    std::map<std::string, std::string> sounds_;
    std::map<std::string, std::string> fonts_;
    std::vector<std::string> missing_;
    SDL_Surface* placeholder_ = nullptr;
    std::uint64_t cacheStamp_ = 0;
};

}  // namespace engine
