#pragma once
// ReplayRecorder, which writes a run to a replay file as it goes, and the window's frame clock.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/input.hpp"
#include "frontend/replay_file.hpp"

struct WindowLoopHooks;

// The window's clock while it records: the system time taken once at the start of each frame and
// held through it, so that everything the game reads in one frame is the one time the file keeps.
class FrameHeldClock final : public engine::Clock {
  public:
    FrameHeldClock() { hold(); }
    void hold() { held_ = system_.nowPrecise(); }
    double nowPrecise() const override { return held_; }

  private:
    engine::SystemClock system_;
    double held_ = 0;
};

// Writes every step of a run to a replay file in the order it reaches the game. Runs of frames
// whose clock moved with them are written as one record; a frame whose clock was set or read from
// the system carries its clock.
//
// Error policy: a file that cannot be made is reported by create(), and the run does not start;
// a write that fails later is reported once on standard error and the game plays on.
class ReplayRecorder {
  public:
    static std::unique_ptr<ReplayRecorder> create(const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Before the game launches: what it starts from. The clock given is the one the game reads.
    void begin(const ReplayStart& start);
    // An event queued for the next frame.
    void event(const engine::InputEvent& event);
    // A frame about to run with this step, the clock reading `clockNow` through it.
    void frame(double dt, double clockNow);
    // The wall clock moved between frames, as the headless `clock` command moves it.
    void clockBy(double seconds);
    void clockSet(std::int64_t epochSeconds);
    // Background or foreground delivered at once, with the clock as it reads now.
    void lifecycle(bool toBackground, double clockNow);
    void dump();
    // Writes the end record and closes the file; nothing is recorded after it.
    void finish();

    // The window loop's hooks that feed this recorder, holding `clock` still through each frame.
    WindowLoopHooks windowHooks(FrameHeldClock& clock);

  private:
    explicit ReplayRecorder(std::FILE* file, std::string path);
    void write(const ReplayRecord& record);
    void writeText(const std::string& text);
    void flushFrames();
    void clockAt(double clockNow);

    std::FILE* file_;
    std::string path_;
    bool failed_ = false;
    std::uint64_t frames_ = 0;
    // The clock a replay will have: the recorded start moved by every recorded step.
    engine::VirtualClock expected_{0};
    // Frames not yet written: `pendingFrames_` of `pendingStep_`, starting at `pendingFrom_`.
    std::uint64_t pendingFrames_ = 0;
    std::uint64_t pendingFrom_ = 0;
    double pendingStep_ = 0;
};
