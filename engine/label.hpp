#pragma once
// Label: a node that draws UTF-8 text in a TrueType font.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.hpp"

namespace engine {

class Label;
using LabelPtr = std::shared_ptr<Label>;

// UTF-8 text in a TrueType font. The text colour is the node colour. `version()` rises whenever
// anything that changes the label's picture changes, so a renderer rebuilds its texture only then.
class Label : public Node {
  public:
    static LabelPtr create(const std::string& text, const std::string& font, float pointSize);
    const char* typeName() const override { return "Label"; }

    const std::string& text() const { return text_; }
    // The same text again changes nothing; a new one is copied into the storage the label has,
    // so a number rewritten every frame does not allocate once that storage is large enough.
    void setText(std::string_view text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    float pointSize() const { return pointSize_; }
    void setPointSize(float size);
    Color3 outlineColor() const { return outlineColor_; }
    int outlineWidth() const { return outlineWidth_; }
    void setOutline(Color3 color, int width);

    std::uint64_t version() const { return version_; }

    // Measures a text as it would be drawn: set by the text renderer when one exists. Without it
    // a label's size is estimated from its characters (half the point size per byte of ASCII,
    // the full point size per wider character).
    using Measurer = std::function<Size(const Label&)>;
    static void setMeasurer(Measurer m);

  private:
    void remeasure();

    std::string text_;
    std::string font_;
    float pointSize_ = 12;
    Color3 outlineColor_ = colors::black;
    int outlineWidth_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
