#pragma once
// Sprite: a node that draws a picture or a rectangle cut out of it.

#include <memory>
#include <optional>
#include <string>

#include "engine/node.hpp"
#include "engine/picture_name.hpp"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// A picture, or a rectangle cut out of it. Its content size is the picture's size (or the
// cut-out's). A picture that is not found still makes a sprite (of an 8 x 8 placeholder size);
// the asset layer records the name as missing.
class Sprite : public Node {
  public:
    static SpritePtr create(const std::string& file);
    static SpritePtr create(const std::string& file, const Rect& cutOut);
    const char* typeName() const override { return "Sprite"; }

    const std::string& file() const { return file_.str(); }
    // The cut-out in picture pixels (top-left origin); the whole picture when none was given.
    const Rect& textureRect() const { return rect_; }
    bool hasCutOut() const { return hasCutOut_; }

    // Shows another picture (or another cut-out of one); the content size follows.
    void setPicture(const std::string& file);
    void setPicture(const std::string& file, const Rect& cutOut);
    // The same with an interned name: a cell of the sheet already shown costs no name compare.
    void setPicture(const PictureName& file, const Rect& cutOut);
    void setTextureRect(const Rect& cutOut);

  private:
    PictureName file_;
    Rect rect_;
    bool hasCutOut_ = false;
};

}  // namespace engine
