#pragma once
// Every timed and instant action of the engine and the factory functions that make them.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action.hpp"
#include "engine/action_pool.hpp"
#include "engine/geometry.hpp"
#include "engine/inline_list.hpp"
#include "engine/picture_name.hpp"

// Every timed action of the engine, made through the factory functions at the end.
namespace engine {

class Sprite;

// The parts of a composite, in blocks of the action pool.
using ActionList = std::vector<ActionPtr, action_pool::Allocator<ActionPtr>>;

// Base of actions that take a fixed time and interpolate over it (progress 0..1).
class IntervalAction : public Action {
  public:
    // A negative or undefined duration counts as none.
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    bool step(double& dt) final;
    double duration() const override { return duration_; }
    // The test advanceInterval makes, with its sums: short of the end a step is just this, and
    // the updates change nothing but the node.
    bool goesOnPast(double dt) const final { return !(dt + kTimeEpsilon >= duration_ - elapsed_); }
    bool stepWithoutEnding(double& dt) final {
        if (!IntervalAction::goesOnPast(dt)) return false;
        elapsed_ += dt;
        dt = 0;
        update(elapsed_ / duration_);
        return true;
    }

    // Nothing but its end can change an interval's answer: the frames before it, about.
    std::uint32_t busyFrames(double dt) const override;

  protected:
    // The frames of dt before the one whose step ends the action: all idle for a plain wait.
    std::uint32_t framesBeforeEnd(double dt) const;
    // Adds dt to the elapsed time `frames` times, one sum at a time, as that many steps would.
    void skipTime(std::uint32_t frames, double dt);
    // Called with progress in [0, 1]; called with exactly 1 at the end.
    virtual void update(double progress) = 0;
    // Called once from start(), after the target is set.
    virtual void begin() {}

    double duration_;
    double elapsed_ = 0;
    bool begun_ = false;
};

// Base of actions that happen at once and take no time.
class InstantAction : public Action {
  public:
    bool step(double& dt) override;
    double duration() const override { return 0; }

  protected:
    virtual void run() = 0;
    bool done_ = false;

  public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
};

class Wait final : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    std::uint32_t idleFrames(double dt) const override { return framesBeforeEnd(dt); }
    void skipIdleFrames(std::uint32_t frames, double dt) override { skipTime(frames, dt); }

  protected:
    void update(double) override {}
};

class MoveTo final : public IntervalAction {
  public:
    MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    Vec2 from_, to_;
};

class MoveBy final : public IntervalAction {
  public:
    MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    Vec2 from_, delta_;
};

// Moves along `jumps` parabolic arcs of the given height to the end point (by: relative).
class Jump final : public IntervalAction {
  public:
    Jump(double d, Vec2 target, float height, int jumps, bool relative)
        : IntervalAction(d), target_(target), height_(height), jumps_(jumps), relative_(relative) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    Vec2 from_, delta_, target_;
    float height_;
    int jumps_;
    bool relative_;
};

class FadeTo final : public IntervalAction {
  public:
    FadeTo(double d, int opacity) : IntervalAction(d), to_(opacity) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    int from_ = 0, to_;
};

class TintTo final : public IntervalAction {
  public:
    TintTo(double d, Color3 to) : IntervalAction(d), to_(to) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    Color3 from_, to_;
};

class ScaleTo final : public IntervalAction {
  public:
    ScaleTo(double d, float sx, float sy, bool relative)
        : IntervalAction(d), sx_(sx), sy_(sy), relative_(relative) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    float fromX_ = 1, fromY_ = 1, endX_ = 1, endY_ = 1, sx_, sy_;
    bool relative_;
};

class RotateTo final : public IntervalAction {
  public:
    RotateTo(double d, float degrees, bool relative)
        : IntervalAction(d), degrees_(degrees), relative_(relative) {}

  protected:
    void begin() override;
    void update(double t) override;

  private:
    float from_ = 0, delta_ = 0, degrees_;
    bool relative_;
};

// One cell of an animation: a picture and the rectangle cut out of it.
struct AnimationFrame {
    std::string file;
    Rect rect;
};

// Shows each frame for `delay` seconds, once. Loop it with repeatForever.
class Animate final : public IntervalAction {
  public:
    Animate(const std::vector<AnimationFrame>& frames, double delay);
    // Between two cell changes the animation only waits.
    std::uint32_t idleFrames(double dt) const override;
    void skipIdleFrames(std::uint32_t frames, double dt) override { skipTime(frames, dt); }
    // Cells slow enough to park between are worth asking about every frame.
    std::uint32_t busyFrames(double dt) const override;

  protected:
    void begin() override;
    void update(double t) override;

  private:
    // A frame with its picture's name interned once, when the animation is made.
    struct Cell {
        PictureName file;
        Rect rect;
    };
    int cellAt(double elapsed) const;

    std::vector<Cell, action_pool::Allocator<Cell>> frames_;
    double delay_;
    int shown_ = -1;
    Sprite* sprite_ = nullptr;  // the target when it is a sprite; looked up once per start
};

class Show final : public InstantAction {
  protected:
    void run() override;
};
class Hide final : public InstantAction {
  protected:
    void run() override;
};
class Place final : public InstantAction {
  public:
    explicit Place(Vec2 p) : p_(p) {}

  protected:
    void run() override;

  private:
    Vec2 p_;
};
class Flip final : public InstantAction {
  public:
    Flip(bool x, bool flip) : x_(x), flip_(flip) {}

  protected:
    void run() override;

  private:
    bool x_, flip_;
};
// Calls a function. The function may remove the node or stop its actions, this one included.
class CallFunc final : public InstantAction {
  public:
    explicit CallFunc(std::function<void()> f) : f_(std::move(f)) {}

  protected:
    void run() override;

  private:
    std::function<void()> f_;
};
class RemoveSelf final : public InstantAction {
  protected:
    void run() override;
};

// Runs its actions one after another; each starts with the leftover time of the one before.
class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> actions);
    explicit Sequence(std::initializer_list<ActionPtr> actions);
    void start(Node* target) override;
    bool step(double& dt) override;
    double duration() const override;
    void stop() override;
    std::uint32_t idleFrames(double dt) const override {
        return activePart_ ? activePart_->idleFrames(dt) : 0;
    }
    void skipIdleFrames(std::uint32_t frames, double dt) override {
        if (activePart_) activePart_->skipIdleFrames(frames, dt);
    }
    Action* soleStepPart() const override { return activePart_; }

  private:
    // The active part is actions_[current_], kept without the trip through the vector each frame.
    ActionList actions_;
    std::size_t current_ = 0;
};

// Runs its actions together; finishes when the longest has.
class Spawn final : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> actions);
    explicit Spawn(std::initializer_list<ActionPtr> actions);
    void start(Node* target) override;
    bool step(double& dt) override;
    double duration() const override;
    void stop() override;
    // Idle while every part still running is.
    std::uint32_t idleFrames(double dt) const override;
    void skipIdleFrames(std::uint32_t frames, double dt) override;
    // Busy while any part still running is.
    std::uint32_t busyFrames(double dt) const override;
    // While every part still running goes on past the frame.
    bool goesOnPast(double dt) const override;
    bool stepWithoutEnding(double& dt) override;

  private:
    ActionList actions_;
    InlineList<char, 8> done_;  // kept in the spawn: read on every step
};

// Runs an action `times` times (times < 0: forever). An inner action that takes no time runs
// once per frame when repeated forever, so a loop of instants cannot hang the frame.
class Repeat final : public Action {
  public:
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {
        activePart_ = inner_.get();
    }
    void start(Node* target) override;
    bool step(double& dt) override;
    double duration() const override;
    void stop() override;
    std::uint32_t idleFrames(double dt) const override {
        return inner_ && times_ != 0 ? inner_->idleFrames(dt) : 0;
    }
    void skipIdleFrames(std::uint32_t frames, double dt) override {
        if (inner_) inner_->skipIdleFrames(frames, dt);
    }
    Action* soleStepPart() const override { return times_ != 0 ? inner_.get() : nullptr; }

  private:
    ActionPtr inner_;
    int times_;
    int done_ = 0;
};

// ---- factories ----
ActionPtr wait(double seconds);
ActionPtr moveTo(double d, Vec2 to);
ActionPtr moveBy(double d, Vec2 delta);
ActionPtr jumpTo(double d, Vec2 to, float height, int jumps);
ActionPtr jumpBy(double d, Vec2 delta, float height, int jumps);
ActionPtr fadeIn(double d);
ActionPtr fadeOut(double d);
ActionPtr fadeTo(double d, int opacity);
ActionPtr tintTo(double d, Color3 color);
ActionPtr scaleTo(double d, float s);
ActionPtr scaleTo(double d, float sx, float sy);
ActionPtr scaleBy(double d, float s);
ActionPtr scaleBy(double d, float sx, float sy);
ActionPtr rotateTo(double d, float degrees);
ActionPtr rotateBy(double d, float degrees);
ActionPtr animate(const std::vector<AnimationFrame>& frames, double delayPerFrame);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 p);
ActionPtr flipX(bool flip);
ActionPtr flipY(bool flip);
ActionPtr callFunc(std::function<void()> f);
ActionPtr removeSelf();
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
// The same for a list written in place: no vector is made for it.
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);

}  // namespace engine
