// Writing and reading replay files: the header as JSON, then one plain-text record a line.

#include "frontend/replay_file.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

using RecordKind = ReplayRecord::Kind;
using EventKind = engine::InputEvent::Kind;

// Far beyond any run (some 500,000 years of frames), and far inside 64 bits when summed.
constexpr std::uint64_t kMostRecordedFrames = 1'000'000'000'000'000;
// The same limit as --frame has on the command line, so a frame accepted there can also be
// replayed.
constexpr float kLargestFrameSide = 16384;
// Longer than any record, or than the header of any store, could be: the file is not a replay.
constexpr std::size_t kLongestRecordLine = 4096;
// The header carries the whole store on one line, hence a limit of its own, 64 MiB.
constexpr std::size_t kLongestHeader = 64 * 1024 * 1024;

// Shortest text that reads back as the very same number.
template <typename Number>
std::string exact(Number value) {
    // to_chars without a precision gives the shortest digits that round-trip, whatever the locale:
    // 1.0 / 60.0 becomes 0.016666666666666666. The buffer has ample room for that, and the "nan"
    // fallback would be refused on reading.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

// Succeeds only when the number uses up the whole text. For an unsigned type from_chars takes no
// minus sign, so a frame number of "-1" is refused, not wrapped.
template <typename Number>
bool parse(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

// from_chars reads "inf" and "nan" as valid doubles, so they have to be turned away here.
bool parseFinite(std::string_view text, double& out) {
    return parse(text, out) && std::isfinite(out);
}

// The upper bound is open at one second past kLatest, so a fraction within that last second still
// passes: kLatest + 0.5 is in range. NaN fails the comparisons.
bool clockInRange(double t) {
    return t >= static_cast<double>(engine::Clock::kEarliest) &&
           t < static_cast<double>(engine::Clock::kLatest) + 1.0;
}

// The words are views into the line and hold only until it changes. A run of spaces yields no
// empty word, which readRecord relies on when it looks at a word's first character. A tab or
// carriage return is not a separator and stays in its word.
std::vector<std::string_view> splitRecordWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Null means the event is no touch; replayRecordLine uses that to choose between a touch and a
// queue record. The names must match those in touchKind.
const char* touchName(EventKind kind) {
    switch (kind) {
        case EventKind::touchBegan:
            return "began";
        case EventKind::touchMoved:
            return "moved";
        case EventKind::touchEnded:
            return "ended";
        default:
            return nullptr;
    }
}

std::optional<EventKind> touchKind(std::string_view name) {
    if (name == "began") return EventKind::touchBegan;
    if (name == "moved") return EventKind::touchMoved;
    if (name == "ended") return EventKind::touchEnded;
    return std::nullopt;
}

// True stands for background, the same sense as the record's background field.
std::optional<bool> lifecycleName(std::string_view name) {
    if (name == "background") return true;
    if (name == "foreground") return false;
    return std::nullopt;
}

// The zone becomes TZ, and the C library reads whatever file TZ names: a zone of the system's zone
// database, or a rule such as "CET-1CEST,M3.5.0,M10.5.0/3", never a path out of the database,
// which could be a pipe or a terminal that keeps the replay waiting for ever.
bool isReplayZoneName(std::string_view zone) {
    if (zone.size() > kLongestRecordLine) return false;
    // Refused anywhere in the name, or a path could start in the database folder and climb back
    // out of it.
    if (zone.find("..") != std::string_view::npos) return false;
    // TZ may begin with a colon before a path. It is dropped from this local view only, so
    // ":/dev/tty" is judged as "/dev/tty" while the header's own text keeps its colon.
    if (!zone.empty() && zone.front() == ':') zone.remove_prefix(1);
    if (zone.empty() || zone.front() != '/') return true;
    return zone.rfind("/usr/share/zoneinfo/", 0) == 0 || zone == "/etc/localtime";
}

// The header's JSON into the start; an empty string when it is well formed.
std::string readStart(const std::string& line, ReplayStart& start) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the one test below covers both cases.
    const auto j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return "the header is not a JSON object";
    const auto seed = j.find("seed");
    // The JSON library keeps a non-negative integer as unsigned. One above the signed limit, such
    // as 9223372036854775808, would turn negative when read as int64, so it is refused first.
    if (seed == j.end() || !seed->is_number_integer() ||
        (seed->is_number_unsigned() &&
         seed->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
        return "the header's seed is not a whole number";
    start.seed = seed->get<std::int64_t>();
    const auto clock = j.find("clock");
    if (clock == j.end() || !clock->is_number() || !clockInRange(clock->get<double>()))
        return "the header's clock is not an epoch time the game keeps to";
    start.clock = clock->get<double>();
    const auto frame = j.find("frame");
    if (frame == j.end() || !frame->is_array() || frame->size() != 2)
        return "the header's frame is not [W, H]";
    for (const auto& side : *frame)
        if (!side.is_number_integer() || side.get<double>() < 1 || side.get<double>() > kLargestFrameSide)
            return "the header's frame is not two whole numbers of pixels";
    start.frame = {(*frame)[0].get<float>(), (*frame)[1].get<float>()};
    const auto zone = j.find("zone");
    // The zone is the one key that may be absent; start.zone then keeps what it had. The type is
    // tested before the text is fetched, because get throws on a value of another type.
    if (zone != j.end() && (!zone->is_string() || !isReplayZoneName(zone->get<std::string>())))
        return "the header's zone is not a time zone name";
    if (zone != j.end()) start.zone = zone->get<std::string>();
    const auto store = j.find("store");
    if (store == j.end() || !store->is_object()) return "the header's store is not an object";
    for (const auto& [key, value] : store->items()) {
        // The JSON type decides the stored type: 3 becomes an integer and 3.0 a double. The
        // library writes a whole double with its ".0", so a store keeps its types through a
        // recording.
        if (value.is_number_float()) {
            if (!std::isfinite(value.get<double>())) return "the store value of " + key + " is not a number";
            start.store[key] = value.get<double>();
        } else if (value.is_number_integer() &&
                   !(value.is_number_unsigned() &&
                     value.get<std::uint64_t>() >
                         static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            start.store[key] = value.get<std::int64_t>();
        } else {
            return "the store value of " + key + " is not a number";
        }
    }
    return "";
}

// One record line; an empty string when it is well formed.
std::string readRecord(std::string_view line, ReplayRecord& r) {
    // At least two words are required here, so args cannot wrap below zero. Each branch tests its
    // number of arguments before it reads them, since w has no elements beyond that.
    const auto w = splitRecordWords(line);
    if (w.size() < 2 || !parse(w[0], r.frame)) return "expected: FRAME RECORD ...";
    const std::string_view name = w[1];
    const std::size_t args = w.size() - 2;
    auto step = [](std::string_view text, double& out) {
        return parseFinite(text, out) && out >= 0 && out <= kLongestReplayStep;
    };
    if (name == "frames") {
        r.kind = RecordKind::frames;
        if (args != 2 || !parse(w[2], r.count) || r.count == 0 || r.count > kMostRecordedFrames ||
            !step(w[3], r.seconds))
            return "expected: FRAME frames COUNT STEP (a count from 1, a step from 0 to 1 s)";
        return "";
    }
    if (name == "frame") {
        r.kind = RecordKind::frameAt;
        // The text carries no count for this form, but readReplay adds the count to its running
        // total, so it must be set to one.
        r.count = 1;
        if (args != 2 || !step(w[2], r.seconds) || !parseFinite(w[3], r.clock) || !clockInRange(r.clock))
            return "expected: FRAME frame STEP CLOCK (a step from 0 to 1 s, an epoch time)";
        return "";
    }
    // This form has to be tried before the plain clock: "clock +30" moves the clock on by 30 s,
    // "clock 30" sets it to epoch second 30. The plus sign is cut off because from_chars does not
    // accept one.
    if (name == "clock" && args == 1 && w[2].front() == '+') {
        r.kind = RecordKind::clockBy;
        if (!parseFinite(w[2].substr(1), r.seconds) || r.seconds < 0 || r.seconds > engine::Clock::kLatest)
            return "expected: FRAME clock +SECONDS (0 or more)";
        return "";
    }
    if (name == "clock") {
        r.kind = RecordKind::clock;
        if (args != 1 || !parseFinite(w[2], r.clock) || !clockInRange(r.clock))
            return "expected: FRAME clock EPOCH (an epoch time the game keeps to)";
        return "";
    }
    if (name == "touch") {
        r.kind = RecordKind::event;
        // The kind stays empty unless there are exactly four arguments, and the test below stops
        // at an empty kind, so w[3] to w[5] are read only when they exist.
        const auto kind = args == 4 ? touchKind(w[2]) : std::nullopt;
        float x = 0, y = 0;
        if (!kind || !parse(w[3], r.event.touch.id) || !parse(w[4], x) || !parse(w[5], y) ||
            !std::isfinite(x) || !std::isfinite(y))
            return "expected: FRAME touch began|moved|ended ID X Y";
        r.event.kind = *kind;
        r.event.touch.location = {x, y};
        return "";
    }
    // A queue record is an input event, a now record a lifecycle change delivered at once. Both
    // fields are filled for either, because replayRecordLine reads the event's kind for the first
    // and the background flag for the second.
    if (name == "queue" || name == "now") {
        r.kind = name == "queue" ? RecordKind::event : RecordKind::lifecycle;
        const auto background = args == 1 ? lifecycleName(w[2]) : std::nullopt;
        if (!background) return "expected: FRAME queue|now background|foreground";
        r.background = *background;
        r.event.kind = *background ? EventKind::background : EventKind::foreground;
        return "";
    }
    if (name == "dump" || name == "end") {
        r.kind = name == "dump" ? RecordKind::dump : RecordKind::end;
        return args == 0 ? "" : "expected no more after " + std::string(name);
    }
    return "unknown record";
}

// False means nothing was left to read; a last line without its newline still counts, and so does
// a blank one. Reading stops once the line is one character over the limit, so an endless line
// cannot fill the memory. The rest stays unread, so the caller must check the length and give up.
bool readLine(std::istream& in, std::string& line, std::size_t longest = kLongestRecordLine) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (buf == nullptr) return false;
    for (;;) {
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) return !line.empty();
        if (c == '\n') return true;
        if (line.size() > longest) return true;  // refused by its length below
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

// Produces the first two lines of a file, the magic text and the JSON, in the order readReplay
// expects. The store's integers and doubles are written as separate JSON types, so readStart can
// tell them apart.
std::string replayHeader(const ReplayStart& start) {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : start.store) {
        if (const auto* i = std::get_if<std::int64_t>(&value))
            store[key] = *i;
        else
            store[key] = std::get<double>(value);
    }
    // The sides are cast to int because readStart insists on integers, and a float would be
    // written as 640.0.
    const nlohmann::json header = {
        {"seed", start.seed},
        {"clock", start.clock},
        {"frame", {static_cast<int>(start.frame.width), static_cast<int>(start.frame.height)}},
        {"zone", start.zone},
        {"store", std::move(store)},
    };
    std::string text = kReplayMagic;
    text += '\n';
    // An indent of -1 keeps the JSON on one line, which the line-based reader needs. Text that is
    // not valid UTF-8 gets replacement characters; the default handler would throw.
    text += header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return text;
}

// The counterpart of readRecord: a change to one form must be made in both. A frames record at
// frame 120 with a count of 60 and a step of 0.5 becomes "120 frames 60 0.5".
std::string replayRecordLine(const ReplayRecord& r) {
    std::string line = std::to_string(r.frame);
    switch (r.kind) {
        case RecordKind::frames:
            line += " frames ";
            line += std::to_string(r.count);
            line += ' ';
            line += exact(r.seconds);
            break;
        case RecordKind::frameAt:
            line += " frame ";
            line += exact(r.seconds);
            line += ' ';
            line += exact(r.clock);
            break;
        case RecordKind::clock:
            line += " clock ";
            line += exact(r.clock);
            break;
        case RecordKind::clockBy:
            line += " clock +";
            line += exact(r.seconds);
            break;
        case RecordKind::event:
            if (const char* touch = touchName(r.event.kind)) {
                line += " touch ";
                line += touch;
                line += ' ';
                line += std::to_string(r.event.touch.id);
                line += ' ';
                line += exact(r.event.touch.location.x);
                line += ' ';
                line += exact(r.event.touch.location.y);
            } else {
                line += r.event.kind == engine::InputEvent::Kind::background ? " queue background"
                                                                             : " queue foreground";
            }
            break;
        case RecordKind::lifecycle:
            line += r.background ? " now background" : " now foreground";
            break;
        case RecordKind::dump:
            line += " dump";
            break;
        case RecordKind::end:
            line += " end";
            break;
    }
    line += '\n';
    return line;
}

// Stops at the first problem and returns nothing, with the line number in the error, so a caller
// never gets part of a replay. On success the error is left untouched.
std::optional<Replay> readReplay(std::istream& in, std::string& error) {
    Replay replay;
    std::string line;
    if (!readLine(in, line) || line != kReplayMagic) {
        error = "line 1: not a replay file (it should start with \"";
        error += kReplayMagic;
        error += "\")";
        return std::nullopt;
    }
    if (!readLine(in, line, kLongestHeader)) {
        error = "line 2: the header is missing";
        return std::nullopt;
    }
    if (line.size() > kLongestHeader) {
        error = "line 2: the header is longer than any store";
        return std::nullopt;
    }
    if (std::string why = readStart(line, replay.start); !why.empty()) {
        error = "line 2: " + why;
        return std::nullopt;
    }
    // Counts the frames run by the records so far. Every record must carry exactly this number:
    // after "0 frames 60 0.5" the next one has to be at frame 60. A lost or misplaced frames
    // record therefore shows at the record after it.
    std::uint64_t frames = 0;
    int lineNumber = 2;
    bool ended = false;
    while (readLine(in, line)) {
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (line.size() > kLongestRecordLine) return fail("longer than any record");
        // Tested before the line is parsed, so even a blank line after the end record is refused.
        // The newline that closes the end record does not start another line.
        if (ended) return fail("records after the end record");
        ReplayRecord r;
        if (std::string why = readRecord(line, r); !why.empty())
            return fail("\"" + line.substr(0, 80) + "\": " + why);
        if (r.frame != frames)
            return fail("the record is at frame " + std::to_string(r.frame) + " but " +
                        std::to_string(frames) + " frames have run");
        frames += r.count;
        // Checked after every addition. The total and a single count are each at most 10^15
        // beforehand, so the sum stays far below the 64-bit limit and cannot wrap.
        if (frames > kMostRecordedFrames) return fail("more frames than any run could have");
        ended = r.kind == RecordKind::end;
        replay.records.push_back(r);
    }
    if (in.bad()) {
        error = "the file cannot be read after line " + std::to_string(lineNumber);
        return std::nullopt;
    }
    // Also catches a file with a header and no records, since the flag starts out false.
    if (!ended) {
        error = "the file ends at line " + std::to_string(lineNumber) +
                " without its end record (was the recorded run cut short?)";
        return std::nullopt;
    }
    return replay;
}

// The clock is set in whole seconds, so the fraction is added as an advance: 100.25 sets 100 and
// then advances by 0.25. A whole time needs no advance.
void setClockTo(engine::Clock& clock, double epochSeconds) {
    const double whole = std::floor(epochSeconds);
    clock.set(static_cast<std::int64_t>(whole));
    if (epochSeconds > whole) clock.advance(epochSeconds - whole);
}
