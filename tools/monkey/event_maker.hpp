#pragma once

// The monkey's events: headless script lines drawn from its own seeded generator, aimed by what
// the last dump showed so that the game gets somewhere.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/monkey/monkey_random.hpp"

namespace monkey {

struct Point {
    double x = 0, y = 0;
};

// What the monkey knows of the game when it picks an event.
struct GameView {
    std::int64_t clockNow = 0;          // the virtual clock, epoch seconds
    double width = 640, height = 1136;  // the design area
    // Where the visible pictures of the last dump are, one list per picture file (units left out:
    // they answer no tap). A tap aimed at one of these lands on a button, a message box, a chest
    // or a monster.
    std::vector<std::vector<Point>> targets;
};

// The design area and the tap targets of a parsed dump; the clock is the caller's.
GameView viewOfDump(const nlohmann::json& dump);

class EventMaker {
  public:
    // Clock jumps stay this far inside the clock's range, so that the frames and forward jumps of
    // a whole episode cannot carry the clock past its end.
    static constexpr std::int64_t kClockMargin = 1000LL * 366 * 24 * 3600;

    explicit EventMaker(std::uint64_t seed) : random_(seed) {}

    // The next event: one headless command line (never `dump`, `quit`, `until-scene`).
    std::string next(const GameView& view);
    // The number of events before the next dump.
    int burstLength();

  private:
    enum class Action {
        tap,
        aimedTap,
        drag,
        unfinishedDrag,
        strayTouch,
        shortFrames,
        mediumRun,
        longRun,
        lifecycle,
        awayAndBack,
        clockForward,
        clockBack,
        clockFar,
    };
    struct Weighted {
        Action action;
        double weight;
    };
    static const std::vector<Weighted> kMix;

    Action pick();
    void plan(Action action, const GameView& view);
    Point anywhere(const GameView& view);
    Point aimed(const GameView& view);
    void touchSequence(const GameView& view, bool finished);
    void clockForward(const GameView& view, double most);
    void push(std::string line) { pending_.push_back(std::move(line)); }

    MonkeyRandom random_;
    std::deque<std::string> pending_;
    bool background_ = false;  // the last lifecycle event sent was `background`
};

}  // namespace monkey
