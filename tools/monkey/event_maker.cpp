// The event mix: taps (aimed at what the last dump showed, or anywhere in and a little outside the
// design area), touch sequences with and without an end, lifecycle events (doubled too), clock
// jumps forward and back, and runs of frames from one frame to minutes of game time.

#include "tools/monkey/event_maker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/clock.hpp"
#include "tools/monkey/text.hpp"

namespace monkey {

namespace {

constexpr double kSecondsPerDay = 24 * 3600;
// How far outside the design area an ordinary stray tap may land.
constexpr double kOutside = 48;
// A few taps land very far off (still far inside the float range).
constexpr double kFarOff = 1e6;
// An aimed tap misses the centre of its picture by up to this much.
constexpr double kAimJitter = 10;
// One step of a drag.
constexpr double kDragStep = 60;
constexpr int kMostDragMoves = 8;
// Events between two dumps: a dump of a full field costs as much as a hundred events in the
// sanitizer build, so a burst is 40 events on average.
constexpr int kMostBurst = 80;

std::string number(double v, bool whole) {
    char buf[64];
    if (whole) {
        std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", v);
    }
    return buf;
}

std::string touchLine(const char* verb, Point p, bool whole) {
    return text(verb, ' ', number(p.x, whole), ' ', number(p.y, whole));
}

bool isUnitPicture(const std::string& file) {
    return file.rfind("unit_", 0) == 0;
}

}  // namespace

// Weights, not shares: how often each kind of action starts. Runs of frames are what costs time
// (a full field in the sanitizer build takes about 5 ms a frame), so the runs of seconds are
// uncommon and those of minutes rare: the mix averages about five frames an event, and a 25,000
// event episode still plays over half an hour of game time besides its clock jumps.
const std::vector<EventMaker::Weighted> EventMaker::kMix = {
    {Action::aimedTap, 22},      {Action::tap, 18},         {Action::drag, 6},
    {Action::unfinishedDrag, 2}, {Action::strayTouch, 1.5}, {Action::shortFrames, 30},
    {Action::mediumRun, 0.4},    {Action::longRun, 0.012},  {Action::lifecycle, 3},
    {Action::awayAndBack, 2},    {Action::clockForward, 4}, {Action::clockBack, 2},
    {Action::clockFar, 0.2},
};

GameView viewOfDump(const nlohmann::json& dump) {
    GameView view;
    if (const auto state = dump.find("state"); state != dump.end() && state->is_object()) {
        const auto w = state->find("win_width");
        const auto h = state->find("win_height");
        if (w != state->end() && w->is_number() && w->get<double>() > 0) view.width = w->get<double>();
        if (h != state->end() && h->is_number() && h->get<double>() > 0) view.height = h->get<double>();
    }
    std::map<std::string, std::vector<Point>> byFile;
    if (const auto sprites = dump.find("sprites"); sprites != dump.end() && sprites->is_array()) {
        for (const auto& s : *sprites) {
            const auto file = s.find("file");
            const auto x = s.find("x");
            const auto y = s.find("y");
            const auto visible = s.find("visible");
            const auto opacity = s.find("opacity");
            if (file == s.end() || !file->is_string() || x == s.end() || !x->is_number() || y == s.end() ||
                !y->is_number())
                continue;
            if (visible == s.end() || !visible->is_boolean() || !visible->get<bool>()) continue;
            if (opacity != s.end() && opacity->is_number() && opacity->get<double>() <= 0) continue;
            const std::string& name = file->get_ref<const std::string&>();
            if (isUnitPicture(name)) continue;
            byFile[name].push_back({x->get<double>(), y->get<double>()});
        }
    }
    for (auto& [file, points] : byFile) view.targets.push_back(std::move(points));
    return view;
}

int EventMaker::burstLength() {
    return static_cast<int>(random_.between(1, kMostBurst));
}

EventMaker::Action EventMaker::pick() {
    double total = 0;
    for (const auto& w : kMix) total += w.weight;
    double r = random_.uniform() * total;
    for (const auto& w : kMix) {
        if (r < w.weight) return w.action;
        r -= w.weight;
    }
    return kMix.back().action;
}

std::string EventMaker::next(const GameView& view) {
    // A stay in the background is mostly short: a phone put away comes back soon.
    constexpr double kComeBack = 0.25;
    if (pending_.empty() && background_ && random_.chance(kComeBack)) {
        background_ = false;
        return "foreground";
    }
    while (pending_.empty()) plan(pick(), view);
    std::string line = std::move(pending_.front());
    pending_.pop_front();
    return line;
}

Point EventMaker::anywhere(const GameView& view) {
    constexpr double kFarShare = 0.01;
    if (random_.chance(kFarShare))
        return {random_.uniform(-kFarOff, kFarOff), random_.uniform(-kFarOff, kFarOff)};
    return {random_.uniform(-kOutside, view.width + kOutside),
            random_.uniform(-kOutside, view.height + kOutside)};
}

Point EventMaker::aimed(const GameView& view) {
    if (view.targets.empty()) return anywhere(view);
    // A picture first, then one of its copies: the many copies of one picture (gauge cells,
    // effects) would otherwise drown the one close button.
    const auto& points = view.targets[static_cast<std::size_t>(
        random_.between(0, static_cast<std::int64_t>(view.targets.size()) - 1))];
    const Point p =
        points[static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(points.size()) - 1))];
    return {p.x + random_.uniform(-kAimJitter, kAimJitter), p.y + random_.uniform(-kAimJitter, kAimJitter)};
}

void EventMaker::touchSequence(const GameView& view, bool finished) {
    const bool whole = random_.chance(0.5);
    Point p = random_.chance(0.5) ? aimed(view) : anywhere(view);
    push(touchLine("down", p, whole));
    const int moves = static_cast<int>(random_.between(0, kMostDragMoves));
    for (int i = 0; i < moves; ++i) {
        if (const auto gap = random_.between(0, 3); gap > 0) push(text("frames ", gap));
        p.x += random_.uniform(-kDragStep, kDragStep);
        p.y += random_.uniform(-kDragStep, kDragStep);
        push(touchLine("move", p, whole));
    }
    if (!finished) return;  // the finger never lifts: the next touch begins without an end
    if (random_.chance(0.2)) p = anywhere(view);
    push(touchLine("up", p, whole));
}

void EventMaker::clockForward(const GameView& view, double most) {
    const double room = static_cast<double>(engine::Clock::kLatest - kClockMargin - view.clockNow);
    const double s = std::min(random_.logUniform(1, most), room);
    if (s <= 0) return;
    push(text("clock +", number(s, random_.chance(0.3))));
}

void EventMaker::plan(Action action, const GameView& view) {
    switch (action) {
        case Action::tap:
        case Action::aimedTap: {
            const Point p = action == Action::tap ? anywhere(view) : aimed(view);
            push(touchLine("tap", p, random_.chance(0.5)));
            return;
        }
        case Action::drag:
            touchSequence(view, true);
            return;
        case Action::unfinishedDrag:
            touchSequence(view, false);
            return;
        case Action::strayTouch: {
            static const char* const kVerbs[] = {"up", "move", "down"};
            push(touchLine(kVerbs[random_.between(0, 2)], anywhere(view), random_.chance(0.5)));
            return;
        }
        case Action::shortFrames: {
            // Mostly a few frames, now and then half a second; sometimes none at all.
            const bool few = random_.chance(0.8);
            push(text("frames ", few ? random_.between(0, 8) : random_.between(9, 30)));
            return;
        }
        case Action::mediumRun:
            push(text("run ", number(random_.logUniform(1, 30), random_.chance(0.5))));
            return;
        case Action::longRun:
            push(text("run ", number(random_.logUniform(60, 600), true)));
            return;
        case Action::lifecycle: {
            // Mostly the opposite of the last one, sometimes the same again (doubled).
            const bool same = random_.chance(background_ ? 0.15 : 0.25);
            const bool toBackground = same ? background_ : !background_;
            background_ = toBackground;
            push(toBackground ? "background" : "foreground");
            return;
        }
        case Action::awayAndBack: {
            // Put away and taken up again: time passes in between, as the offline earnings need.
            const bool doubled = random_.chance(0.15);
            push("background");
            if (doubled) push("background");
            const double r = random_.uniform();
            if (r < 0.6) {
                clockForward(view, 3 * kSecondsPerDay);
            } else if (r < 0.8) {
                push(text("frames ", random_.between(1, 120)));
            }
            push("foreground");
            if (doubled && random_.chance(0.5)) push("foreground");
            background_ = false;
            return;
        }
        case Action::clockForward:
            clockForward(view, 10 * kSecondsPerDay);
            return;
        case Action::clockBack: {
            const double back = random_.logUniform(1, 30 * kSecondsPerDay);
            const auto t = std::max<std::int64_t>(0, view.clockNow - static_cast<std::int64_t>(back));
            push(text("clock ", t));
            return;
        }
        case Action::clockFar: {
            // Far into the past (down to the epoch) or far into the future (short of the end).
            const std::int64_t latest = engine::Clock::kLatest - kClockMargin;
            const std::int64_t t = random_.chance(0.5)
                                       ? random_.between(0, std::max<std::int64_t>(0, view.clockNow))
                                       : random_.between(std::min(view.clockNow, latest), latest);
            push(text("clock ", t));
            return;
        }
    }
}

}  // namespace monkey
