#pragma once
// The replay file: what a recorded run started from, and every frame, input and lifecycle event
// in the order they reached the game.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/store.hpp"

// What the run started from: the seed, the wall clock, the device frame and the whole save store,
// so that a replay needs nothing of the player's own folder.
struct ReplayStart {
    std::int64_t seed = 0;
    double clock = 0;  // epoch seconds; a window run starts off the whole second
    engine::Size frame{640, 1136};
    std::string zone;  // the local time zone as TZ names it; empty: the system's
    std::map<std::string, engine::Store::Value> store;
};

// One step of the run. `frame` is the number of frames run before it, which the reader checks
// against the frames it has counted, so a file cut or edited out of order is refused.
struct ReplayRecord {
    enum class Kind {
        frames,     // `count` frames of `seconds` each, the clock advancing with them
        frameAt,    // one frame of `seconds` with the wall clock at `clock` (a window frame, or a jump)
        clock,      // the wall clock set to `clock` between frames
        clockBy,    // the wall clock moved forward by `seconds` between frames
        event,      // `event` queued for the next frame
        lifecycle,  // background or foreground delivered at once, between frames
        dump,       // the recorded run printed a dump here
        end,        // the run ended here
    };
    Kind kind = Kind::frames;
    std::uint64_t frame = 0;
    std::uint64_t count = 0;
    double seconds = 0;
    double clock = 0;
    engine::InputEvent event;
    bool background = false;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayRecord> records;
};

// The first line of every replay file, with its format version.
inline constexpr const char* kReplayMagic = "quorvane-replay 1";
// A frame's step is at most this long: the window cuts longer ones, and headless frames are 1/60 s.
inline constexpr double kLongestReplayStep = 1.0;

// The header: the magic line, then the start as one line of JSON (each ending in a newline).
std::string replayHeader(const ReplayStart& start);
// One record as its line, with its newline.
std::string replayRecordLine(const ReplayRecord& record);

// Error policy: a replay file is outside input. It is read whole before anything is played;
// anything unexpected (a wrong first line, a header that is not the expected JSON, an unknown or
// malformed record, a frame number that does not follow, a value out of range, no end record)
// gives no replay and `error` says which line and why.
std::optional<Replay> readReplay(std::istream& in, std::string& error);

// Sets a virtual clock to an epoch time with its fraction, as exactly as the clock holds it.
void setClockTo(engine::Clock& clock, double epochSeconds);
