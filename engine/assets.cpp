// Looking up pictures, sounds and fonts in the asset folder, with placeholders for missing ones.

#include "engine/assets.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kPlaceholderSide = 8;
constexpr const char* kStandInFont = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr const char* kSystemFonts = "/usr/share/fonts";
constexpr const char* kSoundFallbacks[] = {".ogg", ".wav"};

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// SDL_image needs no video subsystem; the decoders are set up once for the process.
void initImageDecoders() {
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted)
            std::cerr << "assets: some picture decoders are unavailable (" << IMG_GetError() << ")\n";
        return true;
    }();
    (void)ready;
}

SDL_Surface* makePlaceholder() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (s != nullptr) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    return s;
}

// The pixel font of fonts-unifont: its usual place, else the first unifont file (by path) under the
// system's fonts.
const std::string& standInFont() {
    static const std::string path = [] {
        if (isFile(kStandInFont)) return std::string(kStandInFont);
        std::vector<std::string> found;
        std::error_code ec;
        for (fs::recursive_directory_iterator
                 it(kSystemFonts, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            const std::string file = p.filename().string();
            const std::string ext = p.extension().string();
            if (file.rfind("unifont", 0) == 0 && (ext == ".otf" || ext == ".ttf") && isFile(p.string()))
                found.push_back(p.string());
        }
        std::sort(found.begin(), found.end());
        return found.empty() ? std::string() : found.front();
    }();
    return path;
}

// Width and height from a PNG file's header: the signature, then the IHDR chunk, whose first
// eight bytes are the two sizes, big-endian. Nothing for a file that is no PNG or a size of zero
// or one past what SDL_image draws.
std::optional<Size> pngSize(const std::string& path) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint32_t kLargestSide = 0x7fffffff;
    unsigned char header[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (std::memcmp(header, kSignature, sizeof kSignature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto bigEndian = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

namespace {
std::uint64_t lastCacheStamp = 0;
}  // namespace

Assets::Assets() : placeholder_(makePlaceholder()), cacheStamp_(++lastCacheStamp) {}

Assets::~Assets() {
    clearCache();
    SDL_FreeSurface(placeholder_);
}

void Assets::setRoot(const std::string& dir) {
    if (dir == root_) return;
    clearCache();
    root_ = dir;
}

void Assets::clearCache() {
    cacheStamp_ = ++lastCacheStamp;
    for (auto& [name, surface] : pictures_)
        if (surface != placeholder_) SDL_FreeSurface(surface);
    pictures_.clear();
    sizes_.clear();
    sounds_.clear();
    fonts_.clear();
}

std::string Assets::inRoot(const std::string& name) const {
    return root_.empty() ? name : root_ + "/" + name;
}

bool Assets::reportMissing(const std::string& name) {
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return false;
    missing_.push_back(name);
    return true;
}

SDL_Surface* Assets::picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;

    SDL_Surface* result = placeholder_;
    const std::string path = inRoot(name);
    if (!isFile(path)) {
        if (reportMissing(name))
            std::cerr << "assets: picture " << name << " not found in " << root_
                      << "; drawing a placeholder\n";
    } else {
        initImageDecoders();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* rgba =
            loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (rgba != nullptr) {
            result = rgba;
        } else {
            if (reportMissing(name))
                std::cerr << "assets: picture " << path << " cannot be read (" << IMG_GetError()
                          << "); drawing a placeholder\n";
        }
    }
    // Failures are cached too, so a missing picture costs one look and one message.
    pictures_[name] = result;
    return result;
}

Size Assets::pictureSize(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end())
        return {static_cast<float>(it->second->w), static_cast<float>(it->second->h)};
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    // Learning a size needs only the file's header: most pictures are measured long before they
    // are drawn, and headless runs that take no screenshot never draw at all.
    const std::string path = inRoot(name);
    if (isFile(path)) {
        if (const std::optional<Size> size = pngSize(path)) {
            sizes_[name] = *size;
            return *size;
        }
    }
    // Not a PNG whose header reads, or missing: decoded (or reported) as for drawing.
    const SDL_Surface* s = picture(name);
    if (s == nullptr) return {kPlaceholderSide, kPlaceholderSide};
    return {static_cast<float>(s->w), static_cast<float>(s->h)};
}

const std::string& Assets::soundPath(const std::string& name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;

    std::string found;
    const std::string given = inRoot(name);
    if (isFile(given)) {
        found = given;
    } else {
        const fs::path p(name);
        const std::string stem = p.has_extension() ? fs::path(p).replace_extension().string() : name;
        for (const char* ext : kSoundFallbacks) {
            const std::string candidate = inRoot(stem + ext);
            if (isFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty()) {
        if (reportMissing(name))
            std::cerr << "assets: sound " << name << " not found in " << root_ << "; it stays silent\n";
    }
    return sounds_[name] = std::move(found);
}

std::string Assets::fontPath(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;

    std::string found;
    const std::string ext = fs::path(name).extension().string();
    if ((ext == ".ttf" || ext == ".otf") && isFile(inRoot(name))) found = inRoot(name);
    for (const char* candidate : {".ttf", ".otf"}) {
        if (!found.empty()) break;
        if (isFile(inRoot(name + candidate))) found = inRoot(name + candidate);
    }
    if (found.empty()) {
        found = standInFont();
        if (found.empty())
            std::cerr << "assets: no font " << name << " and no unifont under " << kSystemFonts << "\n";
    }
    fonts_[name] = found;
    return found;
}

}  // namespace engine
