// A sprite's picture and cut-out, and its size taken from the picture.

#include "engine/sprite.hpp"

#include "engine/engine.hpp"

namespace engine {

namespace {

// Without an engine (a tool, a bare unit test) no picture can be looked up: the placeholder size.
constexpr float kUnknownPictureSide = 8;

Size pictureSizeOf(const std::string& file) {
    if (!Engine::exists()) return {kUnknownPictureSide, kUnknownPictureSide};
    return Engine::current().assets().pictureSize(file);
}

}  // namespace

SpritePtr Sprite::create(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setPicture(file);
    return sprite;
}

SpritePtr Sprite::create(const std::string& file, const Rect& cutOut) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setPicture(file, cutOut);
    return sprite;
}

void Sprite::setPicture(const std::string& file) {
    const Size size = pictureSizeOf(file);
    if (file != file_.str()) file_ = PictureName(file);
    hasCutOut_ = false;
    rect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::setPicture(const std::string& file, const Rect& cutOut) {
    // Asked even though the cut-out gives the size: the asset layer learns of a missing sheet.
    // Animations switch cells of one sheet every few frames, so only a new name is looked up.
    if (file != file_.str()) {
        pictureSizeOf(file);
        file_ = PictureName(file);
    }
    setTextureRect(cutOut);
}

void Sprite::setPicture(const PictureName& file, const Rect& cutOut) {
    if (file != file_) {
        // Asked as the other forms ask, once per name and cache: an animation's cells switch
        // between a few sheets all the time.
        if (Engine::exists()) {
            Assets& assets = Engine::current().assets();
            if (file.measuredIn() != assets.cacheStamp()) {
                assets.pictureSize(file.str());
                file.noteMeasuredIn(assets.cacheStamp());
            }
        }
        file_ = file;
    }
    setTextureRect(cutOut);
}

void Sprite::setTextureRect(const Rect& cutOut) {
    hasCutOut_ = true;
    rect_ = cutOut;
    setContentSize(cutOut.size);
}

}  // namespace engine
