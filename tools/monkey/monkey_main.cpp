// monkey: plays the game headless with random events and checks its dump after every burst.
//
// The run is a series of episodes, each a fresh game in a process of its own (a fork of this one,
// so the game is launched once per process, as it expects): returning players with several classes
// unlocked and plenty of coins, and new players, who go down the introduction road. This process
// watches: an episode that breaks an invariant, crashes, hangs or gets a line refused ends the run
// with status 1, after printing the seed, the event number, what broke and the last events, and
// writing a folder with the episode's script, its prepared store and a script that replays it.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/clock.hpp"
#include "tools/monkey/episode.hpp"
#include "tools/monkey/event_maker.hpp"
#include "tools/monkey/monkey_random.hpp"
#include "tools/monkey/prepared_store.hpp"
#include "tools/monkey/text.hpp"

namespace fs = std::filesystem;
using monkey::EpisodePlan;
using monkey::EpisodeProgress;
using monkey::MonkeyRandom;
using monkey::Player;

namespace {

// Status 2 also stands for a scratch folder, shared page, prepared store or fork that failed, so
// it says nothing about the game; status 1 is kept for a fault found during an episode.
constexpr int kBadUsage = 2;
constexpr int kFault = 1;
constexpr std::uint64_t kDefaultEvents = 10'000;
// Bounds for the drawn length of an episode, before main shortens it. With the default 10,000
// events the first episode is cut to 10,000 / 2 = 5,000 and the second gets at most the 5,000 that
// remain.
constexpr std::int64_t kFewestEpisodeEvents = 10'000;
constexpr std::int64_t kMostEpisodeEvents = 40'000;
// An episode whose frame count and event count stand still this long is taken for hung. The
// longest single event, ten minutes of game time on a full field, takes well under a minute even
// in the sanitizer build.
constexpr auto kHangAfter = std::chrono::minutes(10);
// The watcher polls, so the end of an episode can go unnoticed for about this long, and that wait
// counts in the run's wall time.
constexpr auto kWatchInterval = std::chrono::milliseconds(5);
constexpr int kLastEventsShown = 20;

// An empty dataDir makes main create a temporary folder, and an unset seed makes it use the clock.
// The seed is optional rather than 0 by default, so that `--seed 0` is a real choice.
struct Arguments {
    std::uint64_t events = kDefaultEvents;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    bool keep = false;
};

const char* const kUsage =
    "usage: monkey [--events N] [--seed S] [--data DIR] [--assets DIR] [--keep]\n"
    "  --events N    events to make in all (default 10000)\n"
    "  --seed S      seed of the monkey's generator (default: from the clock; printed)\n"
    "  --data DIR    scratch folder for the episodes' stores and scripts (default: a new folder\n"
    "                under $TMPDIR, removed at the end unless something broke)\n"
    "  --assets DIR  the asset pack (default: the pack the build drew)\n"
    "  --keep        keep every episode's prepared store and script, not only a failing one's\n";

// Reads a whole decimal number and writes out only on success. strtoull reports overflow through
// errno alone, hence the reset before the call; end == text catches a value without digits, and a
// character left at end refuses something like "12x".
bool parseCount(const char* text, std::uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
    out = v;
    return true;
}

// Gives nullopt after naming the bad option, and main then adds the usage text. An option given
// twice keeps its last value.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (arg == "--keep") {
            a.keep = true;
            continue;
        }
        // Both an option without its value and an unknown last word end up here, because `--help`
        // and `--keep` were handled above; the leading dashes choose which message is printed.
        if (i + 1 >= argc) {
            std::cerr << "monkey: " << arg
                      << (arg.rfind("--", 0) == 0 ? " needs a value\n" : " is not an option\n");
            return std::nullopt;
        }
        // The value is consumed before the option is recognised. A known option with an unusable
        // value, such as `--events 0`, fails its own condition and falls through to the same final
        // branch as an unknown option.
        const char* value = argv[++i];
        std::uint64_t n = 0;
        if (arg == "--events" && parseCount(value, n) && n > 0) {
            a.events = n;
        } else if (arg == "--seed" && parseCount(value, n)) {
            a.seed = n;
        } else if (arg == "--data" && value[0] != '\0') {
            a.dataDir = value;
        } else if (arg == "--assets" && value[0] != '\0') {
            a.assetsDir = value;
        } else {
            std::cerr << "monkey: bad option " << arg << " " << value << '\n';
            return std::nullopt;
        }
    }
    return a;
}

// mkdtemp replaces the X's in place, so it needs this writable string, which afterwards holds the
// real path. An empty result means failure, and main checks for it.
std::string makeScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        monkey::text(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp", "/quorvane-monkey-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

// The quorvane next to this executable: both are built into the same folder.
std::string quorvaneBeside() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without the link's target the bare name is returned, which the shell running replay.sh looks
    // up on its PATH.
    if (ec) return "quorvane";
    return (self.parent_path() / "quorvane").string();
}

// Puts one space between the words and adds no shell quoting; a word that needs quotes in
// replay.sh has to bring them along.
std::string joined(const std::vector<std::string>& words) {
    std::ostringstream out;
    for (std::size_t i = 0; i < words.size(); ++i) out << (i ? " " : "") << words[i];
    return out.str();
}

// Draws where an episode starts: mostly a date of these years, now and then one long past or far
// ahead (still far inside the clock's range).
std::int64_t drawClockStart(MonkeyRandom& random) {
    // One draw chooses the band, tested in order: below 0.05 the far past, from there to 0.07 the
    // far future (a band 0.02 wide), and otherwise the ordinary years.
    constexpr std::int64_t kFrom = 1'420'000'000;  // 2015
    constexpr std::int64_t kTo = 2'100'000'000;    // 2036
    const double r = random.uniform();
    if (r < 0.05) return random.between(0, kFrom);
    // Two margins are 2 * 31,622,400,000 seconds. EventMaker keeps its clock jumps one margin
    // inside the range, so even the latest start lies a further margin below that limit.
    if (r < 0.07) return random.between(kTo, engine::Clock::kLatest - 2 * monkey::EventMaker::kClockMargin);
    return random.between(kFrom, kTo);
}

// Sums and maxima over the run, fed from the shared progress after each episode ends. The event
// count also decides when main's loop stops; the rest is for the closing summary, printed when no
// episode failed.
struct Totals {
    std::uint64_t events = 0;
    std::uint64_t gameMessages = 0;  // lines the game wrote on standard error
    std::int64_t mostUnits = 0;
    std::uint64_t introsDone = 0;  // new players who got past the introduction
    std::uint64_t atCoinCap = 0;   // episodes that saw the coins at the cap
    double eventSeconds = 0, dumpSeconds = 0, checkSeconds = 0;
    std::uint64_t frames = 0;
    std::uint64_t dumps = 0;
    std::uint64_t episodes = 0;
    std::uint64_t returning = 0;
    std::uint64_t newcomers = 0;
    std::uint64_t quits = 0;
};

// The script's lines up to and including `last` (all when 0).
std::vector<std::string> scriptLines(const std::string& path, std::uint64_t last) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The check follows the read: with last = 3 a fourth line is read and dropped. A script
        // shorter than last gives what it has.
        if (last != 0 && lines.size() >= last) break;
        lines.push_back(line);
    }
    return lines;
}

// A file that cannot be opened counts as 0 lines, and a last line without a newline still counts.
std::uint64_t countLines(const std::string& path) {
    std::ifstream in(path);
    std::uint64_t n = 0;
    std::string line;
    while (std::getline(in, line)) ++n;
    return n;
}

// What the game said on standard error before it failed: from a sanitizer's report on, else the
// last lines.
void printGameMessages(const std::string& path) {
    constexpr std::size_t kTail = 20;
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty()) return;
    // Of 50 lines this starts at index 30, leaving the last 20. A sanitizer match below overrides
    // it, and the output then runs from there to the end without that limit.
    std::size_t from = lines.size() > kTail ? lines.size() - kTail : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Sanitizer") != std::string::npos ||
            lines[i].find("runtime error") != std::string::npos) {
            // Steps back one line to take in the rule of equal signs that AddressSanitizer prints
            // above its error line; a match on the very first line has nothing before it.
            from = i > 0 ? i - 1 : 0;
            break;
        }
    }
    std::cerr << "  the game's standard error" << (from > 0 ? " (its end)" : "") << ":\n";
    for (std::size_t i = from; i < lines.size(); ++i) std::cerr << "    " << lines[i] << "\n";
}

// A missing file reads as empty text, so an episode that left no report still gets a failure
// message.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Main sets upTo from the shared script line for a hang, a crash or an unexpected exit status, and
// to 0 when the episode itself reported the trouble.
struct Failure {
    std::string what;    // the broken invariant(s), or how the episode died
    std::uint64_t upTo;  // the script line the failure happened on (0: the whole script)
};

// Prints the report and writes the failure folder; the script in it replays the episode.
void reportFailure(const Arguments& args, std::uint64_t seed, const EpisodePlan& plan,
                   const std::string& player, const std::string& preparedDir, const EpisodeProgress& progress,
                   const Failure& failure, const std::string& scratch) {
    const fs::path folder = fs::path(scratch) / monkey::text("failure-episode-", plan.number);
    std::error_code ec;
    // A `--data` folder may still hold the same episode's failure from an earlier run, whose files
    // must not mix with these. The store is copied from the prepared folder, not the play folder,
    // because the game has been working on the latter.
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "store", ec);
    fs::copy(preparedDir, folder / "store", fs::copy_options::recursive, ec);

    // Cut at the failing line, so that a replay ends where the episode did.
    const auto lines = scriptLines(plan.scriptPath, failure.upTo);
    {
        std::ofstream script(folder / "script.txt");
        for (const auto& l : lines) script << l << '\n';
    }
    // An episode that fails before its first dump has no such file, and the report further down
    // leaves the line out as well.
    if (fs::exists(plan.dumpPath)) fs::copy_file(plan.dumpPath, folder / "dump.json", ec);
    // Relies on main placing stderr.txt beside script.txt in the episode's folder; the two names
    // must change together.
    const fs::path messages = fs::path(plan.scriptPath).parent_path() / "stderr.txt";
    fs::copy_file(messages, folder / "stderr.txt", ec);

    const std::string quorvane = quorvaneBeside();
    // The folder is passed as shell text with its own quotes, and `$data` stays unexpanded here:
    // replay.sh fills it in with its temporary copy of the store.
    const std::string replayArgs = joined(monkey::quorvaneArguments(plan, "\"$data\""));
    {
        // The inner block closes the file before its permissions are changed. Each replay copies
        // the store to a new folder, so the saved one stays as it was and the replay can be
        // repeated.
        std::ofstream replay(folder / "replay.sh");
        replay << "#!/usr/bin/env bash\n"
               << "# Replays monkey seed " << seed << ", episode " << plan.number
               << ", on a fresh copy of its prepared store. Usage: replay.sh [QUORVANE]\n"
               << "set -euo pipefail\n"
               << "here=\"$(cd \"$(dirname \"$0\")\" && pwd)\"\n"
               << "data=\"$(mktemp -d)\"\n"
               << "cp -r \"$here/store/.\" \"$data/\"\n"
               << "exec \"${1:-" << quorvane << "}\" " << replayArgs << " --script \"$here/script.txt\"\n";
    }
    fs::permissions(folder / "replay.sh",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);

    // firstEvent counts from 1, so the run's number is firstEvent + episodeEvent - 1: the third
    // event of an episode that starts at 5001 is event 5003.
    const std::uint64_t episodeEvent = progress.events.load();
    // Standard output is flushed first, so that the finished episodes' lines come before the
    // report when both streams go to one place.
    std::cout.flush();
    std::cerr << "\nmonkey: FAULT\n"
              << "  seed:       " << seed << " (monkey --events " << args.events << " --seed " << seed
              << ")\n"
              << "  episode:    " << plan.number << ", " << player << "\n"
              << "  event:      " << plan.firstEvent + episodeEvent - 1 << " of the run (" << episodeEvent
              << " of the episode; script line " << (failure.upTo ? failure.upTo : lines.size()) << ")\n"
              << "  what broke: " << failure.what << "\n"
              << "  last events:\n";
    const std::size_t from = lines.size() > static_cast<std::size_t>(kLastEventsShown)
                                 ? lines.size() - static_cast<std::size_t>(kLastEventsShown)
                                 : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        std::cerr << "    " << (i + 1) << ": " << lines[i] << "\n";
    std::cerr << "  script:     " << (folder / "script.txt").string() << "\n"
              << "  store:      " << (folder / "store").string()
              << " (the prepared store, before the episode)\n"
              << "  replay:     " << (folder / "replay.sh").string() << "   (runs: " << quorvane << " "
              << joined(monkey::quorvaneArguments(plan, "COPY_OF_STORE")) << " --script "
              << (folder / "script.txt").string() << ")\n";
    if (fs::exists(folder / "dump.json"))
        std::cerr << "  dump:       " << (folder / "dump.json").string() << "\n";
    printGameMessages((folder / "stderr.txt").string());
}

// Waits for the episode's process; kills it when it stops moving.
int waitForEpisode(pid_t pid, const EpisodeProgress& progress, bool& hung) {
    // Polls rather than blocks, because it must watch the child's counters in the shared page as
    // well as its exit. The hang timer measures the time since a counter last changed, not the
    // length of the episode.
    auto lastMove = std::chrono::steady_clock::now();
    std::uint64_t lastEvents = 0, lastFrames = 0;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) return status;
        const std::uint64_t events = progress.events.load(), frames = progress.frames.load();
        const auto now = std::chrono::steady_clock::now();
        // Either counter is a sign of life: during one long event the event count stands still
        // while the frames go on.
        if (events != lastEvents || frames != lastFrames) {
            lastEvents = events;
            lastFrames = frames;
            lastMove = now;
        } else if (now - lastMove > kHangAfter) {
            // Set before the kill, because the status will then show death by SIGKILL, which main
            // would otherwise report as a crash.
            hung = true;
            ::kill(pid, SIGKILL);
            // Waits for the killed child to be gone, so that it leaves no zombie and no longer
            // writes to the progress page; a signal that interrupts the wait only restarts it.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return status;
        }
        std::this_thread::sleep_for(kWatchInterval);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseArguments(argc, argv);
    if (!parsed) {
        std::cerr << kUsage;
        return kBadUsage;
    }
    const Arguments& args = *parsed;
    // Printed below before the first episode starts, so that even an interrupted run can be
    // repeated with `--seed`.
    const std::uint64_t seed =
        args.seed ? *args.seed
                  : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Remembered because a folder the user named must not be deleted at the end.
    const bool ownScratch = args.dataDir.empty();
    const std::string scratch = ownScratch ? makeScratchDir() : args.dataDir;
    std::error_code ec;
    if (!scratch.empty()) fs::create_directories(scratch, ec);
    if (scratch.empty() || ec) {
        std::cerr << "monkey: cannot make the scratch folder " << scratch << "\n";
        return kBadUsage;
    }
    std::cout << "monkey: seed " << seed << ", " << args.events << " events, scratch folder " << scratch
              << std::endl;

    // The mapping has to be shared and made before any fork. With ordinary memory the child would
    // count in its own copy, and the parent would see counters that never move and take the
    // episode for hung.
    void* shared =
        ::mmap(nullptr, sizeof(EpisodeProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::cerr << "monkey: cannot map the shared progress page: " << std::strerror(errno) << "\n";
        return kBadUsage;
    }

    std::uint64_t seedState = seed;
    MonkeyRandom random(monkey::splitMix(seedState));
    Totals totals;
    const auto started = std::chrono::steady_clock::now();

    // Counts the events really made, not those planned, so an episode that ends early because the
    // game quit is followed by another that makes up the difference.
    for (std::uint64_t e = 0; totals.events < args.events; ++e) {
        const std::uint64_t remaining = args.events - totals.events;
        auto length = static_cast<std::uint64_t>(random.between(kFewestEpisodeEvents, kMostEpisodeEvents));
        // The first episode leaves room for the second, so even a short run meets both kinds of player.
        if (e == 0) length = std::min(length, std::max<std::uint64_t>(1, remaining / 2));
        // Episodes 1, 4, 7 and so on are new players and the others returning ones, so the second
        // episode is already a newcomer.
        const Player player = e % 3 == 1 ? Player::newcomer : Player::returning;

        const fs::path dir = fs::path(scratch) / monkey::text("episode-", e);
        const fs::path prepared = dir / "prepared";
        const fs::path play = dir / "play";
        // Clears what an earlier run left in the same `--data` folder, so that no old dump, report
        // or store file is taken for this episode's.
        fs::remove_all(dir, ec);
        fs::create_directories(prepared, ec);

        EpisodePlan plan;
        plan.number = e;
        plan.firstEvent = totals.events + 1;
        plan.events = std::min(length, remaining);
        // These draws come from the run's one generator in a fixed order. Adding, removing or
        // moving one changes the later values, and a seed noted earlier would no longer give the
        // same run.
        plan.monkeySeed = random.next();
        plan.gameSeed = random.between(0, 999'999'999);
        plan.clockStart = drawClockStart(random);
        plan.frame = random.chance(0.8) ? "640x1136" : "640x960";
        plan.dataDir = play.string();
        plan.assetsDir = args.assetsDir;
        plan.scriptPath = (dir / "script.txt").string();
        plan.reportPath = (dir / "report.txt").string();
        plan.dumpPath = (dir / "dump.json").string();
        if (args.keep) plan.allDumpsPath = (dir / "dumps.jsonl").string();
        const std::string messages = (dir / "stderr.txt").string();

        // The returned text describes the player for the progress line and the report; an empty
        // one is treated as failure and ends the run.
        const std::string what = monkey::prepareStore(prepared.string(), player, plan.clockStart, random);
        if (what.empty()) return kBadUsage;
        fs::copy(prepared, play, fs::copy_options::recursive, ec);
        if (ec) {
            std::cerr << "monkey: cannot copy the prepared store to " << play << ": " << ec.message() << "\n";
            return kBadUsage;
        }

        // Builds a fresh object in the same mapping, so each episode starts with new counters. It
        // must be done before the fork, since parent and child both use it from then on.
        auto* progress = new (shared) EpisodeProgress();
        // Output still buffered at the fork would be copied into the child, whose own flush would
        // then print it a second time.
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::cerr << "monkey: fork: " << std::strerror(errno) << "\n";
            return kBadUsage;
        }
        if (pid == 0) {
            // The game's own messages go to the episode's folder; a sanitizer's report with them.
            const int fd = ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // The descriptor is replaced in the child alone, so the parent's errors still reach
            // the terminal. If the file cannot be opened, the game's messages go there too.
            if (fd >= 0) ::dup2(fd, STDERR_FILENO);
            const int status = monkey::runEpisode(plan, *progress);
            // _exit does not write out stdio's buffers, so they are flushed here.
            std::fflush(nullptr);
            ::_exit(status);  // as quorvane ends a headless run: nothing saved on the way out
        }
        bool hung = false;
        const int status = waitForEpisode(pid, *progress, hung);

        // The child has ended by now and the counters are final. They are added before the outcome
        // is judged.
        totals.events += progress->events.load();
        totals.frames += progress->frames.load();
        totals.dumps += progress->dumps.load();
        ++totals.episodes;
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in Totals.
        ++(player == Player::returning ? totals.returning : totals.newcomers);
        if (progress->gameQuit.load()) ++totals.quits;
        const std::uint64_t messageLines = countLines(messages);
        totals.gameMessages += messageLines;
        totals.mostUnits = std::max(totals.mostUnits, progress->mostUnits.load());
        if (player == Player::newcomer && progress->introDone.load() > 0) ++totals.introsDone;
        if (progress->atCoinCap.load() > 0) ++totals.atCoinCap;
        totals.eventSeconds += static_cast<double>(progress->eventNanos.load()) * 1e-9;
        totals.dumpSeconds += static_cast<double>(progress->dumpNanos.load()) * 1e-9;
        totals.checkSeconds += static_cast<double>(progress->checkNanos.load()) * 1e-9;

        std::optional<Failure> failure;
        // The hang comes first because a killed episode also counts as ended by a signal.
        if (hung) {
            failure =
                Failure{monkey::text("the game hung: no frame and no event for ",
                                     std::chrono::duration_cast<std::chrono::seconds>(kHangAfter).count(),
                                     " s (killed)"),
                        progress->scriptLine.load()};
        } else if (WIFSIGNALED(status)) {
            failure =
                Failure{monkey::text("the game crashed: signal ", WTERMSIG(status), " (",
                                     strsignal(WTERMSIG(status)), "); a sanitizer report, if any, is above"),
                        progress->scriptLine.load()};
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != monkey::kEpisodeDone) {
            const int code = WEXITSTATUS(status);
            std::string report = readText(plan.reportPath);
            while (!report.empty() && report.back() == '\n') report.pop_back();
            // Indents the report's further lines under the first. The replacement begins with a
            // newline too, so the step of 1 moves past it; without that the search would find the
            // same newline for ever.
            for (std::size_t p = 0; (p = report.find('\n', p)) != std::string::npos; p += 1)
                report.replace(p, 1, "\n              ");
            if (code == monkey::kInvariantBroken) {
                failure = Failure{monkey::text("invariant broken:\n              ", report), 0};
            } else if (code == monkey::kScriptRefused || code == monkey::kSetUpFailed) {
                // A refused line or a failed set-up is put down to the monkey, not the game, but
                // still ends the run with the fault status.
                failure = Failure{monkey::text("the monkey's own fault: ", report), 0};
            } else {
                failure = Failure{monkey::text("the episode exited with status ", code,
                                               " (a sanitizer's exit, if a report is above)"),
                                  progress->scriptLine.load()};
            }
        }
        if (failure) {
            // The return that follows skips the clean-up, so the scratch folder stays with the
            // files the report names.
            reportFailure(args, seed, plan, what, prepared.string(), *progress, *failure, scratch);
            return kFault;
        }

        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "monkey: episode " << e << " (" << what << ", clock " << plan.clockStart << ", frame "
                  << plan.frame << "): " << progress->events.load() << " events, " << progress->frames.load()
                  << " frames" << (progress->gameQuit.load() ? ", the game quit" : "") << "; battle in "
                  << progress->battleDumps.load() << " of " << progress->dumps.load() << " dumps"
                  << (player == Player::newcomer
                          ? (progress->introDone.load() > 0 ? ", past the introduction"
                                                            : ", still in the introduction")
                          : "")
                  << ", most units " << progress->mostUnits.load() << ", monsters "
                  << progress->mostMonsters.load() << ", effects " << progress->mostEffects.load()
                  << (progress->atCoinCap.load() > 0 ? ", coins at the cap" : "") << ", " << messageLines
                  << " game messages; "
                  << monkey::text(
                         static_cast<std::int64_t>(static_cast<double>(progress->eventNanos.load()) * 1e-9),
                         " s in events, ",
                         static_cast<std::int64_t>(
                             static_cast<double>(progress->dumpNanos.load() + progress->checkNanos.load()) *
                             1e-9),
                         " s in dumps")
                  << "; total " << totals.events << " events in " << static_cast<std::int64_t>(wall) << " s"
                  << std::endl;
        // Ends the object's life before the next episode builds another at the same address; the
        // mapping itself stays. The progress line above still reads the counters, so it has to
        // come first.
        progress->~EpisodeProgress();
        if (!args.keep) fs::remove_all(dir, ec);
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // What the episodes did not time themselves: preparing and copying stores, forking, the
    // watcher's last wait and removing folders.
    const double rest = wall - totals.eventSeconds - totals.dumpSeconds - totals.checkSeconds;
    // Game hours assume 60 frames a second: 216,000 frames / 60 / 3600 = 1.0 hour.
    std::printf(
        "monkey: no fault. %" PRIu64 " events in %" PRIu64 " episodes (%" PRIu64
        " returning players, %" PRIu64 " new players), %" PRIu64 " dumps, %" PRIu64
        " frames (%.1f game hours)\n"
        "monkey: %.1f s: %.0f events per second (events %.1f s, dumps %.1f s, parsing and checking %.1f s, "
        "set-up and the rest %.1f s)\n",
        totals.events, totals.episodes, totals.returning, totals.newcomers, totals.dumps, totals.frames,
        static_cast<double>(totals.frames) / 60.0 / 3600.0, wall,
        wall > 0 ? static_cast<double>(totals.events) / wall : 0.0, totals.eventSeconds, totals.dumpSeconds,
        totals.checkSeconds, rest);
    std::printf("monkey: most units on the field %" PRId64 "; %" PRIu64 " of %" PRIu64
                " new players past the introduction; coins at the cap in %" PRIu64 " episodes; %" PRIu64
                " episodes ended by the game quitting; %" PRIu64
                " lines of game messages (kept with --keep)\n",
                totals.mostUnits, totals.introsDone, totals.newcomers, totals.atCoinCap, totals.quits,
                totals.gameMessages);
    if (ownScratch && !args.keep) fs::remove_all(scratch, ec);
    return 0;
}
