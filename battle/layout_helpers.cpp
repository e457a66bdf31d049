// Placing a sprite, plate or outlined label on the battle frame in one call.

#include "battle/layout_helpers.hpp"

#include "app/game_app.hpp"

namespace battle_layout {

engine::SpritePtr addSprite(engine::Node& layer, const std::string& file, engine::Vec2 pos, int z) {
    return GameApp::instance().setSp(file, pos, z, &layer);
}

engine::SpritePtr addSprite(engine::Node& layer, const std::string& file, const engine::Rect& cutOut,
                            engine::Vec2 pos, int z) {
    return GameApp::instance().setSp(file, cutOut, pos, z, &layer);
}

engine::SpritePtr addPlate(engine::Node& layer, engine::Vec2 pos, engine::Size size, engine::Color3 color,
                           int z) {
    auto plate = addSprite(layer, "dot_white.png", pos, z);
    // The picture is a single white pixel; dividing by its size keeps the plate right even if the
    // pack draws it larger.
    const engine::Size pixel = plate->contentSize();
    plate->setScale(pixel.width > 0 ? size.width / pixel.width : size.width,
                    pixel.height > 0 ? size.height / pixel.height : size.height);
    plate->setColor(color);
    return plate;
}

engine::LabelPtr addLabel(engine::Node& layer, const std::string& text, engine::Vec2 pos, float size, int z) {
    return GameApp::instance().setLbl(text, pos, size, engine::colors::white, z, &layer);
}

engine::LabelPtr addOutlinedLabel(engine::Node& layer, const std::string& text, engine::Vec2 pos, float size,
                                  int z) {
    auto label = addLabel(layer, text, pos, size, z);
    label->setOutline(engine::colors::black, kOutlineWidth);
    return label;
}

bool isTouched(const engine::SpritePtr& button, engine::Vec2 p) {
    return button && button->isShown() && GameApp::checkPos(button->position(), button->contentSize(), p);
}

}  // namespace battle_layout
