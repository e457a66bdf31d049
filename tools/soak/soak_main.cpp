// soak: plays a full field headless for hours of game time, as the window would (the records only
// the dump reads are off, nothing dumps in between, frames are drawn through the window's drawing
// path into a memory surface), and reports the resident memory every ten game minutes with its
// trend per game hour.

#include <stdlib.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_entry.hpp"
#include "engine/engine.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"
#include "support/full_field.hpp"
#include "support/scratch_dir.hpp"
#include "tools/soak/full_field_store.hpp"
#include "tools/soak/memory_trend.hpp"

namespace fs = std::filesystem;

namespace {

// Exit codes: 2 also covers a store that could not be written and options the game refuses; 1 is
// for a run that fails once the game has been launched.
constexpr int kBadUsage = 2;
constexpr int kFault = 1;
// The store's clocks, the --clock option, the engine and its virtual clock all start from this one
// value, so they agree at launch. A change here reaches all of them.
constexpr std::int64_t kClockStart = 1'700'000'000;
constexpr std::int64_t kDefaultSeed = 1;
// The field is filled at once (production cannot keep up with what the last demon lord strikes
// down); ten game minutes then spread the units' cycles over all their phases.
constexpr double kFillSeconds = 600;
constexpr std::int64_t kSampleFrames = 10 * 60 * HeadlessRunner::kFramesPerSecond;  // ten game minutes
// Samples before this hour stay out of the reported slope, though the "with the warm-up" figure
// still uses them.
constexpr double kWarmUpHours = 1;
// The field counts as full from this many live units (a few fall and are replaced all the time).
constexpr int kFullAtLeast = 950;
// The window draws every frame. A full field takes some 50 ms to draw in software, so drawing one
// frame in five game seconds keeps the drawing caches (pictures, label texts) in use and churning
// at a cost a day-long soak can afford (about half an hour of wall time for 24 game hours).
constexpr std::int64_t kDefaultDrawEvery = 300;

struct Arguments {
    double hours = 1;
    std::int64_t drawEvery = kDefaultDrawEvery;
    std::int64_t seed = kDefaultSeed;
    std::string dataDir;
    std::string assetsDir;
};

const char* const kUsage =
    "usage: soak [--hours H] [--draw-every F] [--seed N] [--data DIR] [--assets DIR]\n"
    "  --hours H         game hours to play on the full field (default 1; fractions allowed)\n"
    "  --draw-every F    draw one frame in F into a memory surface, as the window draws them\n"
    "                    (default 300: once in five game seconds; 1: every frame; 0: never)\n"
    "  --seed N          the game's random seed (default 1)\n"
    "  --data DIR        the data folder (default: a new folder under $TMPDIR, removed at the end)\n"
    "  --assets DIR      the asset pack (default: the pack the build drew)\n";

// Gives nothing for any argument it cannot use, and main then prints the usage. Every option but
// help takes a value, so a lone last word is refused whatever it is; a repeated option keeps its
// last value. Help ends the process here with code 0.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--hours") {
            a.hours = std::strtod(value.c_str(), &end);
            // Nothing parsed, or text left over ("12x"), is refused. The negated test also catches
            // NaN, which compares false with everything, and the upper bound catches infinity and
            // keeps the frame count well inside 64 bits.
            if (end == value.c_str() || *end != '\0' || !(a.hours > 0) || a.hours > 1e6) return std::nullopt;
        } else if (arg == "--draw-every") {
            a.drawEvery = std::strtoll(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || a.drawEvery < 0) return std::nullopt;
        } else if (arg == "--seed") {
            a.seed = std::strtoll(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0') return std::nullopt;
        } else if (arg == "--data" && !value.empty()) {
            // An empty folder name never gets here but falls through to the refusal, because an
            // empty dataDir is how main knows to make a scratch folder.
            a.dataDir = value;
        } else if (arg == "--assets" && !value.empty()) {
            a.assetsDir = value;
        } else {
            return std::nullopt;
        }
    }
    return a;
}

// h:mm, or h:mm:ss off the whole minute.
std::string clockText(double hours) {
    // Rounding comes first, so that a time a hair under a whole minute still prints as one: 1 +
    // 1/6 hours becomes 4,200 seconds and prints as 1:10, while 4,205 seconds prints as 1:10:05.
    const auto seconds = static_cast<std::int64_t>(std::llround(hours * 3600));
    char buf[48];
    if (seconds % 60 == 0) {
        std::snprintf(buf, sizeof buf, "%" PRId64 ":%02d", seconds / 3600,
                      static_cast<int>(seconds / 60 % 60));
    } else {
        std::snprintf(buf, sizeof buf, "%" PRId64 ":%02d:%02d", seconds / 3600,
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    }
    return buf;
}

struct FieldCount {
    int live = 0;
    int falling = 0;
    std::int64_t battleCnt = 0;
    std::size_t monsters = 0;
    std::size_t effects = 0;
};

// A dump without a battle object, or one that did not parse, gives all zeros, which main's check
// then reports as a field that is not full.
FieldCount countField(const nlohmann::json& dump) {
    FieldCount f;
    const auto battle = dump.find("battle");
    if (battle == dump.end() || !battle->is_object()) return f;
    for (const auto& u : battle->value("units", nlohmann::json::array())) {
        // Kinds 1 to 99 count as live and 100 as falling; a slot with kind 0, or with no kind,
        // counts as neither.
        const int kind = u.value("kind", 0);
        if (kind >= 1 && kind <= 99) ++f.live;
        if (kind == 100) ++f.falling;
    }
    f.battleCnt = battle->value("battleCnt", std::int64_t{0});
    f.monsters = battle->value("enemies", nlohmann::json::array()).size();
    f.effects = battle->value("effects", nlohmann::json::array()).size();
    return f;
}

// Live units on the field now, read from the scene itself (no dump).
int liveUnits(engine::Engine& eng) {
    // Gives -1 when the running scene has no battle field, so the table shows that the battle was
    // left instead of an empty field.
    const BattleField* field = battle_entry::findField(eng.director().runningScene());
    return field ? field->units.battleCnt : -1;
}

nlohmann::json takeDump(HeadlessRunner& runner, std::ostringstream& out) {
    // The runner writes into this same stream, so earlier output must go first or it would be
    // parsed along with the dump. Text that is not JSON gives a discarded value, not an exception.
    out.str("");
    runner.runLine("dump", 0);
    return nlohmann::json::parse(out.str(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseArguments(argc, argv);
    if (!parsed) {
        std::cerr << kUsage;
        return kBadUsage;
    }
    const Arguments& args = *parsed;
    const bool ownScratch = args.dataDir.empty();
    const std::string dataDir = ownScratch ? support::makeScratchFolder("quorvane-soak") : args.dataDir;
    // The parser refuses an empty --data, so an empty name here means that the scratch folder
    // could not be made. With --data, the soak's values are written into the store in that folder,
    // over those already saved there.
    if (dataDir.empty() || !soak::writeFullFieldStore(dataDir, kClockStart)) return kBadUsage;
    // Left empty for a folder the user named, so that only the soak's own scratch folder is
    // removed when the run ends.
    const std::string removeAtEnd = ownScratch ? dataDir : "";

    // The options as quorvane reads them for a headless run of this store.
    std::vector<std::string> words = {"quorvane", "--headless",
                                      "--data",   dataDir,
                                      "--seed",   std::to_string(args.seed),
                                      "--clock",  std::to_string(kClockStart)};
    if (!args.assetsDir.empty()) {
        words.push_back("--assets");
        words.push_back(args.assetsDir);
    }
    // These pointers lead into the strings of `words`, so the list must be complete before they
    // are taken: a later push_back could move the strings and leave the pointers dangling.
    std::vector<const char*> argvWords;
    for (const auto& w : words) argvWords.push_back(w.c_str());
    const OptionsResult options = parseOptions(static_cast<int>(argvWords.size()), argvWords.data());
    if (!options.error.empty()) {
        std::cerr << "soak: " << options.error << '\n';
        return kBadUsage;
    }
    const Options& o = options.options;

    // frontend/main.cpp's headless set-up, with the window's one difference that matters to
    // memory: the records only the dump reads are off.
    auto eng = std::make_unique<engine::Engine>(kClockStart);
    eng->assets().setRoot(o.assetsDir);
    eng->setDataDir(o.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(o.dataDir);
    eng->setStore(std::move(store));
    eng->setClock(std::make_unique<engine::VirtualClock>(kClockStart));
    eng->director().setFrameSize(o.frame);
    eng->setRecording(false);
    engine::render::installLabelMeasurer();
    launchGame(*eng, o);

    std::ostringstream out, err;
    // The runner reports into these two streams: takeDump reads `out` back, and `err` is shown
    // when the battle does not start.
    HeadlessRunner runner(*eng, out, err, GameDumpHooks{dumpGameState, dumpBattle});
    const auto started = std::chrono::steady_clock::now();
    auto wallSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    std::cout << "soak: " << args.hours
              << " game hours on a full field, headless as the window runs: recording "
              << "off, no dumps in between (one to check the field at the start, one at the end)\n"
              << "soak: store: " << soak::kFullFieldDescription << "; seed " << args.seed << "\n";
    // A result other than zero means failure. The code below each endRunNow counts on it not
    // returning.
    if (runner.runLine("until-scene BattleScene 60", 1)) {
        std::cerr << "soak: the battle did not start: " << err.str();
        support::endRunNow(kFault, removeAtEnd);
    }
    if (BattleField* field = battle_entry::findField(eng->director().runningScene())) {
        support::fillField(*field);
    } else {
        std::cerr << "soak: no battle field to fill\n";
        support::endRunNow(kFault, removeAtEnd);
    }
    // The window's drawing path, into a memory surface the size of the device frame.
    std::unique_ptr<engine::render::OffscreenTarget> target;
    // With --draw-every 0 the pointer stays null, and both `play` and `sample` test it before
    // using the target.
    if (args.drawEvery > 0) {
        target = std::make_unique<engine::render::OffscreenTarget>(o.frame, eng->assets());
        if (!target->ok()) {
            std::cerr << "soak: no surface to draw on\n";
            support::endRunNow(kFault, removeAtEnd);
        }
    }
    // Runs `count` frames, drawing one in drawEvery; false when the game quit.
    auto play = [&](std::int64_t count) {
        // Frames run in chunks with one draw after each: 36,000 frames at the default 300 make 120
        // draws. Without drawing, all the frames go to the runner in one command.
        const std::int64_t chunk = args.drawEvery > 0 ? args.drawEvery : count;
        for (std::int64_t done = 0; done < count;) {
            // The last chunk may be short and is still followed by a draw. Chunks start afresh
            // with each call, so a drawEvery larger than `count` gives one draw per call, more
            // often than asked for.
            const std::int64_t step = std::min(chunk, count - done);
            std::ostringstream line;
            line << "frames " << step;
            if (runner.runLine(line.str(), 2)) return false;
            if (target) target->draw(eng->director());
            done += step;
        }
        return true;
    };
    auto quit = [&] {
        std::cerr << "soak: the game quit\n";
        support::endRunNow(kFault, removeAtEnd);
    };

    // These frames come before sample(0), so they count neither towards --hours nor in the table's
    // game time.
    if (!play(static_cast<std::int64_t>(kFillSeconds) * HeadlessRunner::kFramesPerSecond)) quit();
    const FieldCount start = countField(takeDump(runner, out));
    // The game's own counter must match the number of live slots in the dump as well, because the
    // table later reads its live units from a counter and not from the slots.
    const bool full = start.live >= kFullAtLeast && start.battleCnt == start.live;
    std::cout << "soak: after " << kFillSeconds / 60 << " game minutes of filling, a dump shows the field "
              << (full ? "FULL" : "NOT FULL") << ": " << start.live << " live units (" << start.falling
              << " falling) of " << UnitPool::kSlots << " slots, battleCnt " << start.battleCnt << ", "
              << start.monsters << " monsters, " << start.effects << " demon-lord effects\n";
    if (!full) {
        std::cerr << "soak: the filled field did not stay full (tools/soak/full_field_store.cpp, "
                     "support/full_field.hpp); stopping\n";
        support::endRunNow(kFault, removeAtEnd);
    }
    if (target) {
        std::cout << "soak: drawing one frame in " << args.drawEvery << " (" << o.frame.width << "x"
                  << o.frame.height << ", the window's drawing path into a memory surface)\n";
    } else {
        std::cout << "soak: drawing nothing\n";
    }

    // Both lists get one entry per sample, so they always have the same length and the same times.
    std::vector<soak::MemorySample> resident, heap;
    std::cout << "  game time   resident KiB   heap in use KiB   live units   label pictures   wall s\n";
    auto sample = [&](double hours) {
        resident.push_back({hours, soak::residentKiB()});
        heap.push_back({hours, soak::heapInUseKiB()});
        // The number of cached label pictures, or -1 when nothing is drawn. Beside the memory
        // columns it shows whether a climb goes along with a growing cache.
        const long labels = target ? static_cast<long>(target->drawer().labels().size()) : -1;
        std::printf("  %9s   %12" PRId64 "   %15" PRId64 "   %10d   %14ld   %6.0f\n",
                    clockText(hours).c_str(), resident.back().kib, heap.back().kib, liveUnits(*eng), labels,
                    wallSeconds());
        // Output to a file or pipe is buffered in blocks; the flush lets each row be seen while a
        // long run is still going.
        std::fflush(stdout);
    };
    // Taken before any counted frame, so front() and back() below have an entry even when --hours
    // rounds to no frames at all.
    sample(0);
    const auto totalFrames =
        static_cast<std::int64_t>(std::llround(args.hours * 3600 * HeadlessRunner::kFramesPerSecond));
    // The last step takes what is left: 1.25 hours is 270,000 frames, so seven steps of 36,000 and
    // one of 18,000, with the last two samples at 1:10 and 1:15.
    for (std::int64_t done = 0; done < totalFrames;) {
        const std::int64_t step = std::min(kSampleFrames, totalFrames - done);
        if (!play(step)) quit();
        done += step;
        // Worked out from the whole frame count each time, not added up, so no error builds and
        // the sample after 216,000 frames falls on exactly 1 hour, which the warm-up test must let
        // in.
        sample(static_cast<double>(done) / HeadlessRunner::kFramesPerSecond / 3600);
    }

    // Counted from the resident list alone but printed for the heap too, which holds the same
    // times. The test must stay the same as the one in slopePerHour.
    std::size_t counted = 0;
    for (const auto& s : resident) counted += s.gameHours >= kWarmUpHours ? 1 : 0;
    auto slopeText = [&](const std::vector<soak::MemorySample>& samples) {
        char text[256];
        if (const auto slope = soak::slopePerHour(samples, kWarmUpHours)) {
            // Whenever the later samples give a slope the whole list gives one too, so the 0.0
            // below is only a guard.
            const auto whole = soak::slopePerHour(samples, 0);
            std::snprintf(text, sizeof text,
                          "%+.1f KiB per game hour (least squares over the %zu samples from %s on; with the "
                          "warm-up: %+.1f)",
                          *slope, counted, clockText(kWarmUpHours).c_str(), whole ? *whole : 0.0);
        } else {
            // The default run of one hour ends here: of its seven samples only the one at 1:00 is
            // past the warm-up, and one point gives no slope.
            std::snprintf(text, sizeof text,
                          "none: fewer than two samples after the warm-up (play more than %s)",
                          clockText(kWarmUpHours + 1.0 / 6).c_str());
        }
        return std::string(text);
    };
    std::cout << "soak: slopes, the first game hour left out as warm-up:\n"
              << "soak:   resident memory  " << slopeText(resident) << "\n"
              << "soak:   heap in use      " << slopeText(heap) << "\n";
    std::printf("soak: resident memory from %" PRId64 " to %" PRId64 " KiB, heap in use from %" PRId64
                " to %" PRId64 " KiB\n",
                resident.front().kib, resident.back().kib, heap.front().kib, heap.back().kib);

    // Taken after the last sample, so that the memory the dump itself needs cannot show in the
    // trend.
    const nlohmann::json last = takeDump(runner, out);
    const FieldCount end = countField(last);
    const auto state = last.value("state", nlohmann::json::object());
    std::cout << "soak: at the end a dump shows " << end.live << " live units, " << end.monsters
              << " monsters, " << end.effects << " effects; demon lord " << state.value("maou_kbn", -1)
              << " at " << state.value("maou_hp", std::int64_t{-1}) << " HP; "
              << state.value("goald", std::int64_t{-1}) << " coins\n";
    // This includes the start-up and the ten minutes of filling, which args.hours leaves out, so
    // the rate is a little low. 24 game hours in 1,800 s would print as 48.
    const double wall = wallSeconds();
    std::printf("soak: %.2f game hours in %.0f s of wall time (%.0f game hours per wall hour)\n", args.hours,
                wall, wall > 0 ? args.hours * 3600 / wall : 0.0);
    support::endRunNow(0, removeAtEnd);
}
