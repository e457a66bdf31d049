// The factory functions that make every engine action.

#include "engine/actions.hpp"

namespace engine {

// A negative or NaN time becomes 0, so such a wait ends on its first step and leaves the whole
// frame to the next part.
ActionPtr wait(double seconds) {
    return action_pool::make<Wait>(seconds);
}
ActionPtr moveTo(double d, Vec2 to) {
    return action_pool::make<MoveTo>(d, to);
}
ActionPtr moveBy(double d, Vec2 delta) {
    return action_pool::make<MoveBy>(d, delta);
}
// The last argument tells Jump how to read the point: false here for an end position, true in
// jumpBy for an offset.
ActionPtr jumpTo(double d, Vec2 to, float height, int jumps) {
    return action_pool::make<Jump>(d, to, height, jumps, false);
}
ActionPtr jumpBy(double d, Vec2 delta, float height, int jumps) {
    return action_pool::make<Jump>(d, delta, height, jumps, true);
}
ActionPtr fadeIn(double d) {
    return action_pool::make<FadeTo>(d, 255);
}
ActionPtr fadeOut(double d) {
    return action_pool::make<FadeTo>(d, 0);
}
ActionPtr fadeTo(double d, int opacity) {
    return action_pool::make<FadeTo>(d, opacity);
}
ActionPtr tintTo(double d, Color3 color) {
    return action_pool::make<TintTo>(d, color);
}
ActionPtr scaleTo(double d, float s) {
    return action_pool::make<ScaleTo>(d, s, s, false);
}
ActionPtr scaleTo(double d, float sx, float sy) {
    return action_pool::make<ScaleTo>(d, sx, sy, false);
}
ActionPtr scaleBy(double d, float s) {
    return action_pool::make<ScaleTo>(d, s, s, true);
}
ActionPtr scaleBy(double d, float sx, float sy) {
    return action_pool::make<ScaleTo>(d, sx, sy, true);
}
ActionPtr rotateTo(double d, float degrees) {
    return action_pool::make<RotateTo>(d, degrees, false);
}
ActionPtr rotateBy(double d, float degrees) {
    return action_pool::make<RotateTo>(d, degrees, true);
}
ActionPtr animate(const std::vector<AnimationFrame>& frames, double delayPerFrame) {
    return action_pool::make<Animate>(frames, delayPerFrame);
}
ActionPtr show() {
    return action_pool::make<Show>();
}
ActionPtr hide() {
    return action_pool::make<Hide>();
}
ActionPtr place(Vec2 p) {
    return action_pool::make<Place>(p);
}
// Flip's first argument picks the axis, true for x and false for y; the second is the state to
// set.
ActionPtr flipX(bool flip) {
    return action_pool::make<Flip>(true, flip);
}
ActionPtr flipY(bool flip) {
    return action_pool::make<Flip>(false, flip);
}
// The action owns the function and its captures until it is destroyed, so capturing a shared
// pointer to the node that owns it makes a cycle.
ActionPtr callFunc(std::function<void()> f) {
    return action_pool::make<CallFunc>(std::move(f));
}
ActionPtr removeSelf() {
    return action_pool::make<RemoveSelf>();
}
ActionPtr sequence(std::vector<ActionPtr> actions) {
    return action_pool::make<Sequence>(std::move(actions));
}
// The part finishing last sets the leftover: waits of 0.25 and 0.5 in a 0.6 frame leave 0.35 and
// 0.1, so 0.1 is passed on.
ActionPtr spawn(std::vector<ActionPtr> actions) {
    return action_pool::make<Spawn>(std::move(actions));
}
// List elements are const, so the pointers are copied and the caller's own stay valid.
ActionPtr sequence(std::initializer_list<ActionPtr> actions) {
    return action_pool::make<Sequence>(actions);
}
ActionPtr spawn(std::initializer_list<ActionPtr> actions) {
    return action_pool::make<Spawn>(actions);
}
// Each round restarts the same inner object. With 0 times it is started but never stepped.
ActionPtr repeat(ActionPtr action, int times) {
    return action_pool::make<Repeat>(std::move(action), times);
}
// Any negative count means forever, so a part placed after this in a sequence is never reached
// unless the action is null.
ActionPtr repeatForever(ActionPtr action) {
    return action_pool::make<Repeat>(std::move(action), -1);
}

}  // namespace engine
