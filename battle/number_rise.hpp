#pragma once
// NumberRise: how a damage number stays, fades and rises, as one action its label keeps.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/node.hpp"

// A damage number stays for `still` seconds, fades out over `fade`, then stops and hides its
// label; meanwhile it rises by `rise` over `riseSeconds`. The engine's spawn of a sequence (wait,
// fade, call-back) and a move, laid out flat: the same sums frame for frame. Plain data, so a
// ring of numbers keeps its numbers side by side; NumberRise and NumberRises step it.
class RiseMotion {
  public:
    RiseMotion(double still, double fade, double riseSeconds, engine::Vec2 rise);

    // Back to the beginning, rising from where the label stands now (from nowhere without one).
    void restart(const engine::Node* label);

    // Whether a frame reaching `reach` (its dt plus the finishing tolerance) ends neither the
    // stay, the fade nor the rise: most frames of a number, stepped by glide() alone.
    bool glides(double reach) const {
        return gliding_ && reach < phaseLength_ - elapsed_ && reach < riseSeconds_ - risen_;
    }
    // Such a frame of dt: the same sums as the parts' steps, without their bookkeeping.
    void glide(engine::Node& label, double dt) {
        elapsed_ += dt;
        if (fading()) label.setOpacity(fadedFrom(fadeFrom_, fadeTime()));
        risen_ += dt;
        place(label, riseTime());
    }
    // The clocks of such a frame, moved on without a label: numbers begun together read the
    // fractions below from one clock and show them each on its own label.
    void glideClocks(double dt) {
        elapsed_ += dt;
        risen_ += dt;
    }
    bool fading() const { return phase_ == Phase::fade; }
    double fadeTime() const { return elapsed_ / phaseLength_; }
    double riseTime() const { return risen_ / riseSeconds_; }
    int fadeFrom() const { return fadeFrom_; }
    // The engine's rounding for a move, t of the way.
    void place(engine::Node& label, double t) const {
        label.setPosition(static_cast<float>(from_.x + span_.x * t),
                          static_cast<float>(from_.y + span_.y * t));
    }
    // Numbers of the same lengths begun together keep the same clocks, frame for frame.
    bool sameLengths(const RiseMotion& other) const {
        return still_ == other.still_ && fade_ == other.fade_ && riseSeconds_ == other.riseSeconds_;
    }
    // Takes the clocks (not the start, the rise or the opacity faded from) of a number of the
    // same lengths.
    void takeClocks(const RiseMotion& other) {
        phaseLength_ = other.phaseLength_;
        elapsed_ = other.elapsed_;
        risen_ = other.risen_;
        phase_ = other.phase_;
        gliding_ = other.gliding_;
        fadingDone_ = other.fadingDone_;
        riseDone_ = other.riseDone_;
        hidden_ = other.hidden_;
    }

    // The sequence part: wait, fade, hide. Returns true once it has run to its end; hiding stops
    // the label's actions.
    bool stepFading(engine::Node* label, double& dt);
    // The move part. Returns true once it has run to its end.
    bool stepRise(engine::Node* label, double& dt);

    bool fadingDone() const { return fadingDone_; }
    bool riseDone() const { return riseDone_; }
    void setFadingDone() {
        fadingDone_ = true;
        gliding_ = false;
    }
    void setRiseDone() {
        riseDone_ = true;
        gliding_ = false;
    }
    // True once the number has hidden its label: it is over then.
    bool hidden() const { return hidden_; }
    double duration() const;

    // The engine's opacity for a fade's value: std::lround clamped to 0 .. 255, without the call
    // wherever the value is a channel already (every frame of a fade).
    static std::uint8_t channel(double v) {
        if (v >= 0 && v <= 255) {
            // Whole numbers and their halves are exact here: only halves and above round up.
            const int whole = static_cast<int>(v);
            return static_cast<std::uint8_t>(whole + (v - whole >= 0.5 ? 1 : 0));
        }
        const long rounded = std::lround(v);
        return static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
    }
    // The engine's rounding for a fade out from opacity `from`, t of the way.
    static std::uint8_t fadedFrom(int from, double t) { return channel(from + (kFadedOut - from) * t); }
    static constexpr int kFadedOut = 0;

  private:
    enum class Phase : std::uint8_t { still, fade, hide, over };

    void enter(Phase phase);

    // The clocks first: the lengths below them are read only by the frames that end a part.
    // The length of the phase the number is in (stay or fade), beside its clock.
    double phaseLength_ = 0;
    double elapsed_ = 0;  // of the phase
    double risen_ = 0;
    double riseSeconds_;
    engine::Vec2 from_{};
    // Where the rise ends less where it starts, as the engine's move takes it (in float).
    engine::Vec2 span_{};
    int fadeFrom_ = 255;
    Phase phase_ = Phase::still;
    // In the stay or the fade with neither part done: what glides() needs besides the clocks.
    bool gliding_ = true;
    bool fadingDone_ = false;
    bool riseDone_ = false;
    bool hidden_ = false;
    double still_, fade_;
    engine::Vec2 rise_;
};

// RiseMotion run as the label's own action, one call a frame. The label keeps it and starts it
// again for every number it shows.
class NumberRise final : public engine::Action {
  public:
    NumberRise(double still, double fade, double riseSeconds, engine::Vec2 rise);

    void start(engine::Node* target) override;
    bool step(double& dt) override;
    double duration() const override;

    // The number as it stands: a ring of numbers takes a copy to step as its own.
    const RiseMotion& motion() const { return motion_; }

  private:
    RiseMotion motion_;
};

// Every rising number of a ring of labels, stepped by one action (the scene's) instead of one
// action on each label: the numbers read and change nothing but their own labels, so where they
// step among the other nodes of a frame, and in which order, changes nothing, and a frame walks
// a few hundred nodes fewer. Each number keeps the rules of an action run on its label: begun
// during a frame, it first steps in the next; begun again, it is stopped and starts over. The
// numbers rise side by side in one array of the ring's own, not each behind its own handle, and
// those begun together share one clock.
class NumberRises final : public engine::Action {
  public:
    static constexpr int kEntries = 300;

    // Entry k's label starts to show `rise` (the entry's own, kept for it). Out-of-range entries
    // are refused with a line on standard error.
    void begin(int k, const std::shared_ptr<NumberRise>& rise, engine::Node& label);

    bool step(double& dt) override;
    double duration() const override;

  private:
    struct Rising {
        engine::Node* label = nullptr;  // none: the entry has no number rising
        int crowd = -1;                 // the crowd it was begun in
        // The crowd's other numbers, in the order they were begun.
        int previous = -1, next = -1;
        // The number's own start, rise and opacity faded from; its clocks are its crowd's,
        // taken in only for the frames that end a part.
        RiseMotion motion{0, 0, 0, {}};
    };
    // The numbers begun between the same two steps with the same lengths: their clocks run
    // alike, so a frame's sums are taken once for all of them.
    struct Crowd {
        RiseMotion clocks{0, 0, 0, {}};
        // As they were before the frame, for the members of a frame that ends a part.
        RiseMotion before{0, 0, 0, {}};
        std::uint64_t begunAfter = 0;  // the steps this action had taken when its numbers began
        int first = -1, last = -1;
        int members = 0;
        int liveAt = -1;  // where it stands among the live crowds
    };
    // A frame that ends the stay, the fade or the rise. True once the number is over.
    bool stepThroughEnds(int k, double dt);
    // The same frame for a crowd's clocks alone.
    static void stepClocksThroughEnds(RiseMotion& clocks, double dt);
    // The frame of a crowd whose clocks glide: every number shows the crowd's fractions.
    void showGliding(const Crowd& crowd);
    void end(int k);
    void join(int k, const RiseMotion& motion);
    void leave(int k);

    std::array<Rising, kEntries> rising_{};
    std::array<Crowd, kEntries> crowds_{};
    // The crowds with numbers, and those without; numbers begun now join the latest crowd when
    // they can. A crowd in use has a number of its own, so one is idle for every number begun.
    std::array<int, kEntries> liveCrowds_{};
    int liveCount_ = 0;
    std::array<int, kEntries> idleCrowds_{};
    int idleCount_ = 0;
    int latestCrowd_ = -1;
    bool crowdsReady_ = false;
    // The action each number was begun with: started and stopped as an action run on the label
    // would be, while the ring steps the copy above.
    std::array<std::shared_ptr<NumberRise>, kEntries> rises_{};
    // Rises at every begin: a number begun again from inside its own step (by game code its
    // label's stopped actions run) is left to its next frame.
    std::array<std::uint64_t, kEntries> begun_{};
    std::uint64_t begins_ = 0;
    std::uint64_t steps_ = 0;
};
