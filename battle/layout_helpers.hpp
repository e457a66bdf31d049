#pragma once
// Small helpers that place and add the battle frame's sprites, plates and labels in one call.

#include <string>

#include "engine/geometry.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"

// Small construction helpers of the battle frame: a sprite or an outlined label placed and added
// in one call, through GameApp's setSp and setLbl so every scene builds its nodes the same way.
namespace battle_layout {

inline constexpr int kOutlineWidth = 4;

engine::SpritePtr addSprite(engine::Node& layer, const std::string& file, engine::Vec2 pos, int z);
engine::SpritePtr addSprite(engine::Node& layer, const std::string& file, const engine::Rect& cutOut,
                            engine::Vec2 pos, int z);
// A "dot_white.png" rectangle of the given size and colour.
engine::SpritePtr addPlate(engine::Node& layer, engine::Vec2 pos, engine::Size size, engine::Color3 color,
                           int z);
// White text with the game's black outline of width 4.
engine::LabelPtr addOutlinedLabel(engine::Node& layer, const std::string& text, engine::Vec2 pos, float size,
                                  int z);
// White text without outline.
engine::LabelPtr addLabel(engine::Node& layer, const std::string& text, engine::Vec2 pos, float size, int z);
// A button answers a touch when it is on screen and the point lies in its box (edges included).
bool isTouched(const engine::SpritePtr& button, engine::Vec2 p);
// Detaches a node held by a field (if any) and clears the field.
template <class Ptr>
void removeNode(Ptr& node) {
    if (node) {
        node->removeFromParent();
        node.reset();
    }
}

}  // namespace battle_layout
