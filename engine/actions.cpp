// The factory functions that make every engine action.

#include "engine/actions.hpp"

#include <memory>

namespace engine {

ActionPtr wait(double seconds) {
    return std::make_shared<Wait>(seconds);
}
ActionPtr moveTo(double d, Vec2 to) {
    return std::make_shared<MoveTo>(d, to);
}
ActionPtr moveBy(double d, Vec2 delta) {
    return std::make_shared<MoveBy>(d, delta);
}
ActionPtr jumpTo(double d, Vec2 to, float height, int jumps) {
    return std::make_shared<Jump>(d, to, height, jumps, false);
}
ActionPtr jumpBy(double d, Vec2 delta, float height, int jumps) {
    return std::make_shared<Jump>(d, delta, height, jumps, true);
}
ActionPtr fadeIn(double d) {
    return std::make_shared<FadeTo>(d, 255);
}
ActionPtr fadeOut(double d) {
    return std::make_shared<FadeTo>(d, 0);
}
ActionPtr fadeTo(double d, int opacity) {
    return std::make_shared<FadeTo>(d, opacity);
}
ActionPtr tintTo(double d, Color3 color) {
    return std::make_shared<TintTo>(d, color);
}
ActionPtr scaleTo(double d, float s) {
    return std::make_shared<ScaleTo>(d, s, s, false);
}
ActionPtr scaleTo(double d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy, false);
}
ActionPtr scaleBy(double d, float s) {
    return std::make_shared<ScaleTo>(d, s, s, true);
}
ActionPtr scaleBy(double d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy, true);
}
ActionPtr rotateTo(double d, float degrees) {
    return std::make_shared<RotateTo>(d, degrees, false);
}
ActionPtr rotateBy(double d, float degrees) {
    return std::make_shared<RotateTo>(d, degrees, true);
}
ActionPtr animate(std::vector<AnimationFrame> frames, double delayPerFrame) {
    return std::make_shared<Animate>(std::move(frames), delayPerFrame);
}
ActionPtr show() {
    return std::make_shared<Show>();
}
ActionPtr hide() {
    return std::make_shared<Hide>();
}
ActionPtr place(Vec2 p) {
    return std::make_shared<Place>(p);
}
ActionPtr flipX(bool flip) {
    return std::make_shared<Flip>(true, flip);
}
ActionPtr flipY(bool flip) {
    return std::make_shared<Flip>(false, flip);
}
ActionPtr callFunc(std::function<void()> f) {
    return std::make_shared<CallFunc>(std::move(f));
}
ActionPtr removeSelf() {
    return std::make_shared<RemoveSelf>();
}
ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}
ActionPtr spawn(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}
ActionPtr repeat(ActionPtr action, int times) {
    return std::make_shared<Repeat>(std::move(action), times);
}
ActionPtr repeatForever(ActionPtr action) {
    return std::make_shared<Repeat>(std::move(action), -1);
}

}  // namespace engine
