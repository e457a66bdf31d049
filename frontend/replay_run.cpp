// Playing a replay file back headless, and the start of a recorded run.

#include "frontend/replay_run.hpp"

#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Carries a run's starting state both ways between a replay file and the engine, then plays the
// records back. For a replay, loadReplay() checks the file and the data folder and fills in the
// options, startReplay() gives the engine its clock, time zone and store, and playReplay() feeds
// the records to the runner in file order. startRecording() gathers the same state from a live
// engine, and must run before the game changes any of it.
constexpr const char* kSaveFile = "save.db";

// The local zone the game's dates are read in: TZ, else the zone the system's zone file links to
// ("Europe/Berlin" from /etc/localtime), else empty.
std::string localZone() {
    // A TZ that is set but empty counts as unset and falls through to the link.
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') return tz;
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    const auto at = target.find("zoneinfo/");
    // The 9 is the length of "zoneinfo/", so only what follows it is kept. A failed read, or a
    // link to somewhere else, gives the empty zone.
    return ec || at == std::string::npos ? "" : target.substr(at + 9);
}

}  // namespace

std::optional<Replay> loadReplay(Options& options) {
    std::error_code ec;
    if (std::filesystem::is_directory(options.replayFile, ec)) {
        std::cerr << "quorvane: the replay " << options.replayFile << " is a folder, not a file\n";
        return std::nullopt;
    }
    std::ifstream in(options.replayFile, std::ios::binary);
    if (!in) {
        std::cerr << "quorvane: cannot read the replay " << options.replayFile << '\n';
        return std::nullopt;
    }
    std::string error;
    auto replay = readReplay(in, error);
    if (!replay) {
        std::cerr << "quorvane: the replay " << options.replayFile << " is refused: " << error << '\n';
        return std::nullopt;
    }
    const auto save = std::filesystem::path(options.dataDir) / kSaveFile;
    // A missing file leaves `ec` clear, so an error here means the folder could not be examined,
    // and that refuses the replay too.
    if (std::filesystem::exists(save, ec) || ec) {
        std::cerr << "quorvane: a replay plays into a folder without a save, and " << options.dataDir
                  << " holds one; give --data a new folder\n";
        return std::nullopt;
    }
    options.seed = replay->start.seed;
    options.frame = replay->start.frame;
    // The cast drops the fraction: 1000.75 becomes 1000 here, and startReplay() sets the full
    // value later.
    options.clockStart = static_cast<std::int64_t>(replay->start.clock);
    return replay;
}

bool startReplay(engine::Engine& engine, const ReplayStart& start) {
    // The dates the game reads (the daily bonus, say) fall as they fell for the recorded run.
    if (!start.zone.empty()) {
        ::setenv("TZ", start.zone.c_str(), 1);
        ::tzset();
    }
    setClockTo(engine.clock(), start.clock);
    auto& store = engine.store();
    for (const auto& [key, value] : start.store) {
        // A store value is either an integer or a double, and each goes back under its own type.
        if (const auto* i = std::get_if<std::int64_t>(&value))
            store.setInteger(key, *i);
        else
            store.setDouble(key, std::get<double>(value));
    }
    if (!store.flush()) {
        std::cerr << "quorvane: the replay's store cannot be written\n";
        return false;
    }
    return true;
}

int playReplay(const Replay& replay, HeadlessRunner& runner, engine::Engine& engine) {
    using Kind = ReplayRecord::Kind;
    bool dumpedLast = false;
    for (const ReplayRecord& r : replay.records) {
        switch (r.kind) {
            case Kind::frames:
                // Passing no clock lets the time move with the step, as it did when the recorder
                // folded these frames together.
                for (std::uint64_t i = 0; i < r.count; ++i) runner.step(r.seconds, std::nullopt);
                break;
            case Kind::frameAt:
                runner.step(r.seconds, r.clock);
                break;
            case Kind::clock:
                setClockTo(engine.clock(), r.clock);
                break;
            case Kind::clockBy:
                engine.clock().advance(r.seconds);
                break;
            case Kind::event:
                // Only queued here; the game gets it with the next frame stepped, so the order of
                // records matters.
                runner.pushEvent(r.event);
                break;
            case Kind::lifecycle:
                runner.lifecycle(r.background);
                break;
            case Kind::dump:
                runner.dump();
                break;
            case Kind::end:
                // The closing dump is skipped when the record just before the end was itself a
                // dump, so the same state is not printed twice.
                if (!dumpedLast) runner.dump();
                return 0;
        }
        // Any other record after a dump clears this, even a clock change that runs no frame.
        dumpedLast = r.kind == Kind::dump;
    }
    return 0;  // unreachable: the reader refuses a replay without its end record
}

std::unique_ptr<ReplayRecorder> startRecording(engine::Engine& engine, Options& options) {
    auto recorder = ReplayRecorder::create(options.recordFile);
    // Opened first, so a file that cannot be made leaves the options as they were.
    if (!recorder) return nullptr;
    ReplayStart start;
    start.clock = engine.clock().nowPrecise();
    start.seed = options.seed ? *options.seed : engine.clock().now();
    // Written back so that the run about to start uses the very seed the file holds, even when it
    // came from the clock.
    options.seed = start.seed;
    start.frame = engine.director().frameSize();
    start.zone = localZone();
    start.store = engine.store().values();
    recorder->begin(start);
    return recorder;
}
