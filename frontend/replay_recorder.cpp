// Recording a run to a replay file: the start, then frames, inputs and lifecycle events.

#include "frontend/replay_recorder.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "frontend/window_loop.hpp"

// Turns a run into lines of a replay file, keeping a clock of its own, `expected_`, that moves as
// a replay's clock will. A frame whose real clock matches it is only counted, and equal steps
// gather into one pending record; any other call goes through write(), which flushes those pending
// frames first so that the file keeps the order of the run. begin() comes before everything else,
// since it writes the header and sets `expected_`; finish() comes last.
std::unique_ptr<ReplayRecorder> ReplayRecorder::create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::cerr << "quorvane: cannot write the replay " << path << ": " << std::strerror(errno) << '\n';
        return nullptr;
    }
    return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(file, path));
}

ReplayRecorder::ReplayRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}

ReplayRecorder::~ReplayRecorder() {
    if (file_ != nullptr) std::fclose(file_);
}

void ReplayRecorder::begin(const ReplayStart& start) {
    writeText(replayHeader(start));
    setClockTo(expected_, start.clock);
}

void ReplayRecorder::event(const engine::InputEvent& event) {
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::event;
    r.event = event;
    write(r);
}

void ReplayRecorder::frame(double dt, double clockNow) {
    // The comparison below is exact: a clock that moved by just `dt` lets the frame join a run,
    // while the smallest difference makes it a frameAt record carrying its own clock.
    expected_.advance(dt);
    if (expected_.nowPrecise() != clockNow) {
        setClockTo(expected_, clockNow);
        ReplayRecord r;
        r.kind = ReplayRecord::Kind::frameAt;
        r.count = 1;
        r.seconds = dt;
        r.clock = clockNow;
        write(r);
        return;
    }
    // A run holds one step only. Steps of 0.25, 0.25 and 0.5 from frame 0 give a record of 2
    // frames at 0, then a new run starting at 2.
    if (pendingFrames_ > 0 && dt != pendingStep_) flushFrames();
    if (pendingFrames_ == 0) {
        pendingFrom_ = frames_;
        pendingStep_ = dt;
    }
    ++pendingFrames_;
    ++frames_;
}

void ReplayRecorder::clockBy(double seconds) {
    expected_.advance(seconds);
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::clockBy;
    r.seconds = seconds;
    write(r);
}

void ReplayRecorder::clockSet(std::int64_t epochSeconds) {
    expected_.set(epochSeconds);
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::clock;
    r.clock = static_cast<double>(epochSeconds);
    write(r);
}

void ReplayRecorder::lifecycle(bool toBackground, double clockNow) {
    // A clock record goes first if the clock has drifted, so the replay delivers this at the same
    // time of day.
    clockAt(clockNow);
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::lifecycle;
    r.background = toBackground;
    write(r);
}

void ReplayRecorder::dump() {
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::dump;
    write(r);
}

void ReplayRecorder::finish() {
    if (file_ == nullptr) return;
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::end;
    write(r);
    // Buffered text may reach the disk only at the close, so a failure can first show here.
    if (std::fclose(file_) != 0 && !failed_)
        std::cerr << "quorvane: the replay " << path_ << " could not be written in full\n";
    file_ = nullptr;
}

WindowLoopHooks ReplayRecorder::windowHooks(FrameHeldClock& clock) {
    WindowLoopHooks hooks;
    // Without this runWindowed would put a plain system clock in place of the held one.
    hooks.keepClock = true;
    hooks.eventSent = [this](const engine::InputEvent& e) { event(e); };
    hooks.frameStarting = [this, &clock](double dt) {
        // Held before it is read, so the recorded time is the one the game sees. The hooks keep
        // references to `clock` and this recorder, which must outlive them.
        clock.hold();
        frame(dt, clock.nowPrecise());
    };
    return hooks;
}

// A clock that moved between frames by a way not recorded already, before what reads it.
void ReplayRecorder::clockAt(double clockNow) {
    if (expected_.nowPrecise() == clockNow) return;
    setClockTo(expected_, clockNow);
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::clock;
    r.clock = clockNow;
    write(r);
}

void ReplayRecorder::write(const ReplayRecord& record) {
    flushFrames();
    ReplayRecord r = record;
    r.frame = frames_;
    // A frameAt carries the number of frames before it, then counts itself: written at 5, it
    // leaves 6 for the next record.
    frames_ += r.kind == ReplayRecord::Kind::frameAt ? 1 : 0;
    writeText(replayRecordLine(r));
}

void ReplayRecorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::frames;
    r.frame = pendingFrom_;
    r.count = pendingFrames_;
    r.seconds = pendingStep_;
    pendingFrames_ = 0;
    // Not through write(), which would stamp `frames_`, already past this run, instead of its
    // first frame.
    writeText(replayRecordLine(r));
}

void ReplayRecorder::writeText(const std::string& text) {
    if (file_ == nullptr) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() && !failed_) {
        failed_ = true;
        std::cerr << "quorvane: cannot write to the replay " << path_ << "; the game goes on unrecorded\n";
    }
}
