#pragma once
// Touches and lifecycle events, the one form in which input reaches the game.

#include "engine/geometry.hpp"

namespace engine {

// One finger in design units (origin bottom left). `id` tells touches apart: while one touch is
// down, another id is neither begun nor ended.
struct Touch {
    int id = 0;
    Vec2 location;
};

// Everything the outside world tells the game arrives as one of these, from the window, a script
// or a replay alike.
struct InputEvent {
    enum class Kind { touchBegan, touchMoved, touchEnded, background, foreground, quit };
    Kind kind = Kind::touchBegan;
    Touch touch;
};

}  // namespace engine
