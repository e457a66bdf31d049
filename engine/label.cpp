// Label's text, font and outline, and how its size is measured.

#include "engine/label.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Label::Measurer& measurer() {
    static Label::Measurer m;
    return m;
}

// Half the point size per ASCII byte, the full point size per wider character; one line of
// the point size per line of text.
Size estimate(const std::string& text, float pointSize) {
    float lineWidth = 0;
    float widest = 0;
    int lines = 1;
    for (const unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        } else if (c < 0x80) {
            lineWidth += pointSize / 2;
        } else if ((c & 0xC0) == 0xC0) {
            lineWidth += pointSize;  // lead byte of a wider character; continuation bytes add nothing
        }
    }
    widest = std::max(widest, lineWidth);
    return {widest, pointSize * static_cast<float>(lines)};
}

}  // namespace

LabelPtr Label::create(const std::string& text, const std::string& font, float pointSize) {
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->font_ = font;
    label->pointSize_ = std::isfinite(pointSize) ? std::max(pointSize, 0.0f) : 0.0f;
    label->remeasure();
    return label;
}

void Label::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    remeasure();
}

void Label::setFont(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    remeasure();
}

void Label::setPointSize(float size) {
    if (!std::isfinite(size) || size < 0) size = 0;
    if (size == pointSize_) return;
    pointSize_ = size;
    remeasure();
}

void Label::setOutline(Color3 color, int width) {
    width = std::max(width, 0);
    if (color == outlineColor_ && width == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = width;
    remeasure();
}

void Label::remeasure() {
    ++version_;
    const Measurer& m = measurer();
    setContentSize(m ? m(*this) : estimate(text_, pointSize_));
}

}  // namespace engine
