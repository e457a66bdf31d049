#pragma once

// One episode of the monkey: a fresh game in this process, set up as quorvane sets up a headless
// run, fed generated command lines, its dump checked after every burst.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

// Everything that makes an episode what it is; the same plan gives the same events and the same
// game, and the quorvane arguments below replay it.
struct EpisodePlan {
    std::uint64_t number = 0;
    std::uint64_t firstEvent = 0;  // run-wide number of its first event
    std::uint64_t events = 0;
    std::uint64_t monkeySeed = 0;  // the event maker's
    std::int64_t gameSeed = 0;     // quorvane --seed
    std::int64_t clockStart = 0;   // quorvane --clock
    std::string frame;             // quorvane --frame
    std::string dataDir;           // the folder the game plays in (a copy of the prepared store)
    std::string assetsDir;         // quorvane --assets; empty: the pack the build drew
    std::string scriptPath;        // where the episode's script is written as it goes
    std::string reportPath;        // where a broken invariant is described
    std::string dumpPath;          // where the dump that broke it is written
    std::string allDumpsPath;      // where every dump is written, one a line; empty: nowhere
};

// quorvane's arguments for the plan, without the program name and the script.
std::vector<std::string> quorvaneArguments(const EpisodePlan& plan, const std::string& dataDir);

// Shared with the process that watches the episode (it lives in shared memory), so that a crash
// still says how far the episode got.
struct EpisodeProgress {
    std::atomic<std::uint64_t> events{0};      // events executed or under way
    std::atomic<std::uint64_t> scriptLine{0};  // script line under way
    std::atomic<std::uint64_t> frames{0};
    std::atomic<std::uint64_t> dumps{0};
    std::atomic<bool> gameQuit{false};  // the game asked to quit before the events ran out
    // How far the game got, as the dumps showed it.
    std::atomic<std::uint64_t> battleDumps{0};  // dumps taken while the battle ran
    std::atomic<std::int64_t> mostUnits{0};     // most live units on the field
    std::atomic<std::int64_t> mostMonsters{0};
    std::atomic<std::int64_t> mostEffects{0};
    std::atomic<std::uint64_t> introDone{0};  // dumps of a battle past the introduction
    std::atomic<std::uint64_t> atCoinCap{0};  // dumps with the coins at the cap
    // Where the time went, in nanoseconds: running the events, taking the dumps, parsing and
    // checking them.
    std::atomic<std::uint64_t> eventNanos{0};
    std::atomic<std::uint64_t> dumpNanos{0};
    std::atomic<std::uint64_t> checkNanos{0};
};

// How an episode ends (its process's exit status); anything else is a crash.
enum EpisodeStatus : int {
    kEpisodeDone = 0,
    kInvariantBroken = 10,
    kScriptRefused = 11,  // the runner refused a line the monkey made: a fault of the monkey's
    kSetUpFailed = 12,
};

// Runs the episode; returns its status. Meant for a process of its own: the game it launches
// lives to the end of the process.
int runEpisode(const EpisodePlan& plan, EpisodeProgress& progress);

}  // namespace monkey
