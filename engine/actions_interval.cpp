// The interval actions: moves, jumps, scaling, rotation, fades, tints and frame animations.

#include <algorithm>
#include <cmath>

#include "engine/actions.hpp"
#include "engine/node.hpp"
#include "engine/sprite.hpp"

namespace engine {

namespace {

float lerp(float a, float b, double t) {
    return static_cast<float>(a + (b - a) * t);
}

std::uint8_t lerpChannel(int a, int b, double t) {
    const long v = std::lround(a + (b - a) * t);
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

}  // namespace

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    begin();
    begun_ = true;
}

bool IntervalAction::step(double& dt) {
    const bool finished = advanceInterval(duration_, elapsed_, dt);
    update(finished ? 1.0 : elapsed_ / duration_);
    return finished;
}

// The same sums step() would make, one frame at a time: the time carried over must stay exact.
std::uint32_t IntervalAction::framesBeforeEnd(double dt) const {
    if (!(dt > 0)) return 0;
    double elapsed = elapsed_;
    std::uint32_t frames = 0;
    while (frames < kMostIdleFrames && dt + kTimeEpsilon < duration_ - elapsed) {
        elapsed += dt;
        ++frames;
    }
    return frames;
}

std::uint32_t IntervalAction::busyFrames(double dt) const {
    if (!(dt > 0)) return 0;
    // The frames left, about: the last may be the one that ends the action, and what follows is
    // then asked a frame late, which costs less than asking every interval in its last frame.
    return busyFramesWithin(duration_ - elapsed_, dt);
}

void IntervalAction::skipTime(std::uint32_t frames, double dt) {
    for (std::uint32_t i = 0; i < frames; ++i) elapsed_ += dt;
}

void MoveTo::begin() {
    if (target_) from_ = target_->position();
}

void MoveTo::update(double t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

void MoveBy::begin() {
    if (target_) from_ = target_->position();
}

void MoveBy::update(double t) {
    if (target_)
        target_->setPosition(lerp(from_.x, from_.x + delta_.x, t), lerp(from_.y, from_.y + delta_.y, t));
}

void Jump::begin() {
    if (!Action::target_) return;
    from_ = Action::target_->position();
    delta_ = relative_ ? target_ : target_ - from_;
}

void Jump::update(double t) {
    if (!Action::target_) return;
    // Each jump is one arc: height × 4 × f × (1 − f) over its own fraction f of the way.
    const double f = std::fmod(t * std::max(jumps_, 0), 1.0);
    const double y = height_ * 4.0 * f * (1.0 - f);
    Action::target_->setPosition(lerp(from_.x, from_.x + delta_.x, t),
                                 static_cast<float>(from_.y + delta_.y * t + y));
}

void FadeTo::begin() {
    if (target_) from_ = target_->opacity();
}

void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerpChannel(from_, std::clamp(to_, 0, 255), t));
}

void TintTo::begin() {
    if (target_) from_ = target_->color();
}

void TintTo::update(double t) {
    if (target_)
        target_->setColor(
            {lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t), lerpChannel(from_.b, to_.b, t)});
}

void ScaleTo::begin() {
    if (!target_) return;
    fromX_ = target_->scaleX();
    fromY_ = target_->scaleY();
    endX_ = relative_ ? fromX_ * sx_ : sx_;
    endY_ = relative_ ? fromY_ * sy_ : sy_;
}

void ScaleTo::update(double t) {
    if (target_) target_->setScale(lerp(fromX_, endX_, t), lerp(fromY_, endY_, t));
}

void RotateTo::begin() {
    if (!target_) return;
    from_ = target_->rotation();
    delta_ = relative_ ? degrees_ : degrees_ - from_;
}

void RotateTo::update(double t) {
    if (target_) target_->setRotation(lerp(from_, from_ + delta_, t));
}

Animate::Animate(const std::vector<AnimationFrame>& frames, double delay)
    : IntervalAction(delay * static_cast<double>(frames.size())), delay_(delay) {
    frames_.reserve(frames.size());
    for (const AnimationFrame& f : frames) {
        // The cells of an animation mostly share one sheet: interned once for all of them.
        const bool sameSheet = !frames_.empty() && f.file == frames_.back().file.str();
        frames_.push_back({sameSheet ? frames_.back().file : PictureName(f.file), f.rect});
    }
}

void Animate::begin() {
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target_);
}

int Animate::cellAt(double elapsed) const {
    const int last = static_cast<int>(frames_.size()) - 1;
    if (elapsed / duration_ >= 1.0 || !(delay_ > 0)) return last;
    // The tolerance keeps a cell change on the frame where the time sum reaches it.
    const double cells = (elapsed + kTimeEpsilon) / delay_;
    return std::min(last, static_cast<int>(cells));
}

std::uint32_t Animate::idleFrames(double dt) const {
    const bool shows = sprite_ != nullptr && !frames_.empty();
    // Cells shorter than the least worth parking for change too often to be asked each frame.
    if (!(dt > 0) || (shows && delay_ < kFewestParkedFrames * dt)) return 0;
    double elapsed = elapsed_;
    std::uint32_t frames = 0;
    while (frames < kMostIdleFrames && dt + kTimeEpsilon < duration_ - elapsed) {
        if (shows && cellAt(elapsed + dt) != shown_) break;
        elapsed += dt;
        ++frames;
    }
    return frames;
}

std::uint32_t Animate::busyFrames(double dt) const {
    const bool shows = sprite_ != nullptr && !frames_.empty();
    // Cells slow enough to park between: asked again once the next one shows.
    if (!(dt > 0) || !shows || delay_ < kFewestParkedFrames * dt ||
        shown_ + 1 >= static_cast<int>(frames_.size()))
        return IntervalAction::busyFrames(dt);
    return busyFramesWithin((shown_ + 1) * delay_ - elapsed_, dt);
}

void Animate::update(double /*t*/) {
    if (!sprite_ || frames_.empty()) return;
    const int index = cellAt(elapsed_);
    if (index == shown_) return;
    shown_ = index;
    const Cell& frame = frames_[static_cast<std::size_t>(index)];
    sprite_->setPicture(frame.file, frame.rect);
}

}  // namespace engine
