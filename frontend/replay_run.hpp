#pragma once
// Starting a run from a replay file and playing it back, and starting a recorded run.

#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"
#include "frontend/replay_file.hpp"
#include "frontend/replay_recorder.hpp"

// Error policy: every refusal (a replay file that cannot be read or is malformed, a data folder
// that already holds a save, a store that cannot be written) says why on standard error and
// starts nothing; the player's files are never touched.

// Reads the replay named by the options and puts its seed, frame and starting clock (to the
// whole second; see startReplayClock) into them. A replay plays into a folder with no save, so
// that no save is ever replaced by one.
std::optional<Replay> loadReplay(Options& options);
// The engine as the recorded run had it before launch: the clock to its fraction, the store.
bool startReplay(engine::Engine& engine, const ReplayStart& start);
// Plays every record through the runner, printing a dump wherever the recorded run printed one
// and one more at the end (unless the run's last act was a dump); returns the exit status.
int playReplay(const Replay& replay, HeadlessRunner& runner, engine::Engine& engine);

// For --record: the file opened, the seed fixed (a run without --seed is seeded from the clock,
// as the game would seed it) and the start written, just before the game launches.
std::unique_ptr<ReplayRecorder> startRecording(engine::Engine& engine, Options& options);
