// Parsing and running the headless script's commands, frame by frame on the virtual clock.

#include "frontend/headless_runner.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/offscreen.hpp"
#include "frontend/dump.hpp"
#include "frontend/replay_file.hpp"
#include "frontend/replay_recorder.hpp"

namespace {

using InputKind = engine::InputEvent::Kind;

// Script touches are one finger.
constexpr int kScriptTouchId = 0;
// A frame count that cannot be reached in any run, but does not overflow.
constexpr double kMostFrames = 1e15;
// A line longer than any command could be is not a script (a device such as /dev/zero, say).
constexpr std::size_t kLongestLine = 64 * 1024;

// Splits at runs of spaces and tabs and copies each word out of the line. No word is ever empty,
// which execute relies on when it looks at the first character of a clock argument.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i equal to start at the end of the line, and no word is added for
        // them.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

bool parseCount(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole word has to be used up, so "3x" fails although out already holds 3; out is only
    // meaningful when this returns true. A minus sign, a plus sign or a value too large for 64
    // bits fails as well.
    return !text.empty() && ec == std::errc() && p == end;
}

// Like parseCount but signed, so "-5" parses here and is left to the caller's range check.
bool parseInteger(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

// A plain decimal number: no "inf", no "nan".
bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars itself accepts "inf" and "nan", hence the isfinite test. Exponents such as 1e3
    // pass, but a leading plus does not.
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

// A touch position: a number a float can hold.
bool parseCoordinate(std::string_view text, double& out) {
    // The bound keeps the later cast to float defined: 1e39 is a good double but lies beyond the
    // largest float.
    return parseNumber(text, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

bool parseSeconds(std::string_view text, double& out) {
    return parseNumber(text, out) && out >= 0;
}

std::uint64_t framesFor(double seconds) {
    // Rounds to the nearest whole frame, with halves going up. Seconds from a script must pass
    // reachableFrames first, because llround has no defined result for a value that does not fit.
    return static_cast<std::uint64_t>(std::llround(seconds * HeadlessRunner::kFramesPerSecond));
}

bool reachableFrames(double seconds) {
    return seconds * HeadlessRunner::kFramesPerSecond <= kMostFrames;
}

}  // namespace

// The streams are held by reference and must outlive the runner. Either hook may be empty; dump
// then leaves its part out.
HeadlessRunner::HeadlessRunner(engine::Engine& engine, std::ostream& out, std::ostream& err,
                               GameDumpHooks hooks)
    : engine_(engine), out_(out), err_(err), hooks_(std::move(hooks)) {}

// Runs the script line by line until it ends, a command quits or something fails, and returns the
// exit status. The first failure stops the run. Blank and comment lines count towards lineNumber,
// so messages match the script as written.
int HeadlessRunner::run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    for (;;) {
        const LineRead read = readLine(script, line);
        if (read == LineRead::end) break;
        ++lineNumber;
        if (read == LineRead::tooLong) {
            err_ << "quorvane: script line " << lineNumber << " is longer than " << kLongestLine
                 << " bytes; not a script\n";
            err_.flush();
            return kMalformed;
        }
        // An empty result means go on to the next line. A status ends the run, and that includes
        // the 0 of a quit.
        if (auto status = runLine(line, lineNumber)) return *status;
    }
    // readLine also answers end for a stream that has gone bad, so that case is told apart from a
    // normal end here.
    if (script.bad()) {
        err_ << "quorvane: the script cannot be read after line " << lineNumber << '\n';
        err_.flush();
        return kMalformed;
    }
    return 0;
}

// One line without its newline, reading no more than kLongestLine bytes of it.
HeadlessRunner::LineRead HeadlessRunner::readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (buf == nullptr || !in.good()) return LineRead::end;
    for (;;) {
        // Bytes are taken straight from the buffer so that the length can be checked at each one;
        // std::getline would keep growing the string on input that has no newline.
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Makes the next call return end. A last line without a newline, such as a closing
            // "dump", is still handed over now and run.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::end : LineRead::line;
        }
        if (c == '\n') return LineRead::line;
        // The newline is tested first, so a line of exactly kLongestLine bytes is accepted and
        // only one more byte makes it too long.
        if (line.size() == kLongestLine) return LineRead::tooLong;
        line.push_back(static_cast<char>(c));
    }
}

std::optional<int> HeadlessRunner::runLine(const std::string& rawLine, int lineNumber) {
    std::string_view line = rawLine;
    // Scripts with CR LF line ends work too: readLine stops at the LF and leaves the CR on the
    // line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Error messages quote the line with its comment still on it.
    const std::string_view text = line;
    // A # starts a comment even in the middle of a word, so "screenshot a#b.png" writes to a file
    // named "a".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = splitWords(line);
    if (words.empty()) return std::nullopt;
    auto failure = execute(words);
    if (failure) {
        err_ << "quorvane: script line " << lineNumber << ": \"" << text << "\": " << failure->reason << '\n';
        err_.flush();
        return failure->status;
    }
    // Set by the quit command or by a frame in which the director asked to quit. Either way the
    // remaining lines are not run and the status is 0.
    if (quit_) return 0;
    return std::nullopt;
}

// Carries out one command, where w holds at least the command's name. An empty result means
// success. Arguments are checked before anything is done, so a malformed command leaves the engine
// and the recorder untouched.
std::optional<HeadlessRunner::Failure> HeadlessRunner::execute(const std::vector<std::string>& w) {
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    auto malformed = [](std::string reason) { return Failure{kMalformed, std::move(reason)}; };
    // Has to come before any use of w[1] or w[2], since it is what guarantees that they exist.
    auto wantArgs = [&](std::size_t n, const char* form) -> std::optional<Failure> {
        if (args == n) return std::nullopt;
        return malformed(std::string("expected: ") + form);
    };

    if (command == "frames") {
        if (auto f = wantArgs(1, "frames N")) return f;
        std::uint64_t n = 0;
        if (!parseCount(w[1], n)) return malformed("N must be a whole number of frames, 0 or more");
        // The result can be dropped: a frame that ends the run has set quit_, which runLine looks
        // at next.
        frames(n);
        return std::nullopt;
    }
    if (command == "run") {
        if (auto f = wantArgs(1, "run SECONDS")) return f;
        double s = 0;
        if (!parseSeconds(w[1], s) || !reachableFrames(s))
            return malformed("SECONDS must be a number, 0 or more");
        frames(framesFor(s));
        return std::nullopt;
    }
    // These only queue events, which reach the game in the next frame that runs. A tap queues its
    // begin and end together, so both wait for the same frame.
    if (command == "tap" || command == "down" || command == "move" || command == "up") {
        if (auto f = wantArgs(2, "tap|down|move|up X Y")) return f;
        double x = 0, y = 0;
        if (!parseCoordinate(w[1], x) || !parseCoordinate(w[2], y))
            return malformed("X and Y must be numbers within the range of a float");
        const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
        if (command == "tap") {
            touch(InputKind::touchBegan, at);
            touch(InputKind::touchEnded, at);
        } else {
            touch(command == "down"   ? InputKind::touchBegan
                  : command == "move" ? InputKind::touchMoved
                                      : InputKind::touchEnded,
                  at);
        }
        return std::nullopt;
    }
    if (command == "clock") {
        if (auto f = wantArgs(1, "clock +SECONDS or clock EPOCH")) return f;
        const std::string& value = w[1];
        // "clock +90" moves the clock on by 90 seconds, while "clock 90" sets it to epoch second
        // 90. The plus is cut off before parsing because from_chars would refuse it. Neither form
        // runs a frame.
        if (value.front() == '+') {
            double s = 0;
            const double latest = static_cast<double>(engine::Clock::kLatest);
            // Comparing with latest + 1.0 lets the fraction of the last second through: a time of
            // kLatest + 0.5 is accepted and kLatest + 1 is not.
            if (!parseSeconds(std::string_view(value).substr(1), s) ||
                engine_.clock().nowPrecise() + s >= latest + 1.0)
                return malformed("+SECONDS must be a number, 0 or more, that keeps the clock at or before " +
                                 std::to_string(engine::Clock::kLatest));
            engine_.clock().advance(s);
            if (recorder_) recorder_->clockBy(s);
        } else {
            std::int64_t t = 0;
            if (!parseInteger(value, t) || !engine::Clock::inRange(t))
                return malformed("EPOCH must be a whole number of seconds from 0 to " +
                                 std::to_string(engine::Clock::kLatest));
            engine_.clock().set(t);
            if (recorder_) recorder_->clockSet(t);
        }
        return std::nullopt;
    }
    if (command == "background" || command == "foreground") {
        if (auto f = wantArgs(0, command == "background" ? "background" : "foreground")) return f;
        lifecycle(command == "background");
        return std::nullopt;
    }
    if (command == "until-scene") {
        if (args != 1 && args != 2) return malformed("expected: until-scene NAME [SECONDS]");
        double limit = kDefaultSceneWaitSeconds;
        if (args == 2 && (!parseSeconds(w[2], limit) || !reachableFrames(limit)))
            return malformed("SECONDS must be a number, 0 or more");
        const std::string& name = w[1];
        auto& director = engine_.director();
        // The name alone is not enough: while a transition is still running the scene does not
        // count as reached.
        auto arrived = [&] {
            const auto& scene = director.runningScene();
            return scene && scene->name() == name && !director.inTransition();
        };
        const std::uint64_t most = framesFor(limit);
        // The test comes before each frame, so a scene that is already there costs no frame, and a
        // limit of 0 fails at once if it is not. A limit worth 3 frames runs at most 3 and looks 4
        // times.
        for (std::uint64_t i = 0; !arrived(); ++i) {
            if (i == most) {
                const auto& scene = director.runningScene();
                std::ostringstream why;
                why << "scene " << name << " not reached within " << limit
                    << " s (running: " << (scene ? scene->name() : std::string("none"))
                    << (director.inTransition() ? ", in transition" : "") << ")";
                return Failure{3, why.str()};
            }
            // The game quitting during the wait is not a failure: runLine sees quit_ and ends the
            // run with 0.
            if (!frame()) return std::nullopt;
        }
        return std::nullopt;
    }
    if (command == "dump") {
        if (auto f = wantArgs(0, "dump")) return f;
        dump();
        return std::nullopt;
    }
    if (command == "screenshot") {
        if (auto f = wantArgs(1, "screenshot FILE")) return f;
        // A picture that cannot be written is reported by the drawing layer; the script goes on.
        engine::renderToFile(engine_, w[1]);
        return std::nullopt;
    }
    if (command == "quit") {
        if (auto f = wantArgs(0, "quit")) return f;
        quit_ = true;
        return std::nullopt;
    }
    return malformed("unknown command");
}

bool HeadlessRunner::frame() {
    return step(kFrameSeconds, std::nullopt);
}

// Runs one frame and returns false once the director wants to quit. With clockAt the clock is put
// at that time instead of moving on by dt, and dt goes only to the recorder and the director.
bool HeadlessRunner::step(double dt, std::optional<double> clockAt) {
    auto& clock = engine_.clock();
    if (clockAt)
        setClockTo(clock, *clockAt);
    else
        clock.advance(dt);
    // The clock moves first, so the recorder notes the same time that the game reads during this
    // frame.
    if (recorder_) recorder_->frame(dt, clock.nowPrecise());
    engine_.director().frame(dt);
    // The dump's frame number comes from this count. The zero-length frames in lifecycle go
    // straight to the director and are not counted.
    ++frames_;
    // Done before the quit test, so captures requested in the game's last frame are still made.
    if (engine_.screenCapture().hasPending()) engine::fulfilCaptures(engine_);
    if (engine_.director().quitRequested()) {
        quit_ = true;
        return false;
    }
    return true;
}

bool HeadlessRunner::frames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

void HeadlessRunner::touch(InputKind kind, engine::Vec2 at) {
    engine::InputEvent event;
    event.kind = kind;
    event.touch.id = kScriptTouchId;
    event.touch.location = at;
    pushEvent(event);
}

// The common way in for ordinary events, so the recorder gets each one in the order the director
// does. The lifecycle method goes round it because it makes an entry of its own.
void HeadlessRunner::pushEvent(const engine::InputEvent& event) {
    if (recorder_) recorder_->event(event);
    engine_.director().pushEvent(event);
}

// Lifecycle events are delivered at once, with no frame of game time. The director delivers
// events only inside a frame, so: background goes through its queue with a zero-length frame,
// which does no work because delivering background pauses the director; foreground would resume
// it and let that frame run, so the queue is first emptied while still paused (touches made in
// the background reach nobody, as on a phone) and foreground is then delivered as the director
// delivers it: resume, then the game's handler.
void HeadlessRunner::lifecycle(bool toBackground) {
    if (recorder_) recorder_->lifecycle(toBackground, engine_.clock().nowPrecise());
    auto& director = engine_.director();
    if (toBackground) {
        engine::InputEvent event;
        event.kind = InputKind::background;
        director.pushEvent(event);
        director.frame(0);
        return;
    }
    // When the director is not paused, the queue is left alone and its touches wait for the next
    // normal frame. The resume and the handler below still happen.
    if (director.isPaused()) director.frame(0);
    director.resume();
    if (auto* app = director.applicationDelegate()) app->applicationWillEnterForeground();
}

void HeadlessRunner::dump() {
    if (recorder_) recorder_->dump();
    DumpInput input;
    input.frame = frames_;
    if (hooks_.state) input.state = hooks_.state();
    if (hooks_.battle) input.battle = hooks_.battle();
    out_ << dumpLine(buildDump(engine_, std::move(input))) << '\n';
    // Flushed at once, so a program reading the output gets this dump before the next command
    // runs.
    out_.flush();
}
