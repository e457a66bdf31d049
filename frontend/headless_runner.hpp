#pragma once
// HeadlessRunner, which runs a script of headless commands against a launched game.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

class ReplayRecorder;

// What the dump reads of the game (the game state record, the battle scene's fields).
struct GameDumpHooks {
    std::function<nlohmann::json()> state;
    std::function<std::optional<nlohmann::json>()> battle;
};

// Runs a script of headless commands against a launched game: one command a line, '#' starts a
// comment, blank lines are ignored. A frame is exactly 1/60 s: the virtual wall clock advances by
// that much, the director runs the frame, then pending screen captures are written.
//
// Error policy: a line that is not a well-formed command is reported on the error stream with its
// number and text, and the run ends with status 2 (as does a line longer than 64 KiB, or a script
// that cannot be read); `until-scene` that is not satisfied in time ends
// it with status 3. Nothing in a script can crash the game. `quit`, the end of the script and a
// quit asked for by the game end it with status 0, delivering no event and saving nothing.
class HeadlessRunner {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kDefaultSceneWaitSeconds = 60;
    static constexpr int kMalformed = 2;  // the exit status of a script that is not well formed

    HeadlessRunner(engine::Engine& engine, std::ostream& out, std::ostream& err, GameDumpHooks hooks = {});

    // Runs the script to its end (or to quit, or an error); returns the exit status.
    int run(std::istream& script);
    // Executes one line; returns the exit status to stop with, or nothing to go on.
    std::optional<int> runLine(const std::string& line, int lineNumber);

    std::uint64_t framesRun() const { return frames_; }

    // Every frame, input, lifecycle event and dump from now on goes to the recorder too (null: none).
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    // The steps a replay plays, each as the commands do it: one frame of `dt` (the clock advancing
    // by it, or set to `clockAt` for it); an event queued; a lifecycle event delivered at once; a dump.
    // step() is false when the game asked to quit.
    bool step(double dt, std::optional<double> clockAt);
    void pushEvent(const engine::InputEvent& event);
    void lifecycle(bool toBackground);
    void dump();

  private:
    struct Failure {
        int status;
        std::string reason;
    };

    enum class LineRead { line, end, tooLong };
    static LineRead readLine(std::istream& in, std::string& line);
    std::optional<Failure> execute(const std::vector<std::string>& words);
    // Runs one frame; false when the game asked to quit.
    bool frame();
    bool frames(std::uint64_t count);
    void touch(engine::InputEvent::Kind kind, engine::Vec2 at);

    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    GameDumpHooks hooks_;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
    ReplayRecorder* recorder_ = nullptr;
};
