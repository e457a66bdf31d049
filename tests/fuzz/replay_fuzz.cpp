// Fuzz target: the replay reader on the input's bytes. A refusal must say why; an accepted replay
// must write out and read back as the very same replay, and a short one is played on a bare engine
// over a store in a scratch folder, as `--replay` plays it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/replay_file.hpp"
#include "frontend/replay_run.hpp"
#include "tests/fuzz/bare_stage.hpp"
#include "tests/fuzz/scratch_folder.hpp"

namespace {
namespace replay_fuzz {

// A replay of at most this many frames is played as well as read.
constexpr std::uint64_t kFramesPlayed = 300;
constexpr std::int64_t kClockStart = 1'700'000'000;

// The input as a stream, without a copy.
class BytesBuffer : public std::streambuf {
  public:
    BytesBuffer(const std::uint8_t* data, std::size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::abort();
}

bool sameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
    return a.kind == b.kind && a.touch.id == b.touch.id && a.touch.location.x == b.touch.location.x &&
           a.touch.location.y == b.touch.location.y;
}

bool sameRecord(const ReplayRecord& a, const ReplayRecord& b) {
    return a.kind == b.kind && a.frame == b.frame && a.count == b.count && a.seconds == b.seconds &&
           a.clock == b.clock && sameEvent(a.event, b.event) && a.background == b.background;
}

bool sameReplay(const Replay& a, const Replay& b) {
    const ReplayStart &s = a.start, &t = b.start;
    if (s.seed != t.seed || s.clock != t.clock || s.frame.width != t.frame.width ||
        s.frame.height != t.frame.height || s.zone != t.zone || s.store != t.store)
        return false;
    if (a.records.size() != b.records.size()) return false;
    for (std::size_t i = 0; i < a.records.size(); ++i)
        if (!sameRecord(a.records[i], b.records[i])) return false;
    return true;
}

// What the recorder would write for the replay: the header, then every record.
std::string written(const Replay& replay) {
    std::string text = replayHeader(replay.start);
    for (const auto& r : replay.records) text += replayRecordLine(r);
    return text;
}

// What the reader promises of a replay it accepts: the frames follow, the end record is last.
void checkAccepted(const Replay& replay) {
    if (replay.records.empty() || replay.records.back().kind != ReplayRecord::Kind::end)
        broken("an accepted replay does not end with its end record");
    std::uint64_t frames = 0;
    for (const auto& r : replay.records) {
        if (r.frame != frames) broken("an accepted replay's records do not follow its frames");
        frames += r.count;
    }
    std::istringstream again(written(replay));
    std::string error;
    const auto reread = readReplay(again, error);
    if (!reread) broken("an accepted replay, written out again, is refused: " + error);
    if (!sameReplay(replay, *reread)) broken("an accepted replay, written out again, reads back otherwise");
}

// Plays the replay as the program does, on one stage scene instead of the game.
void play(Replay replay, const fuzz::ScratchFolder& scratch) {
    // The zone goes to the C library, which reads the zone file it names: that is the system's
    // business, and one input would change the local time of every later one.
    replay.start.zone.clear();
    scratch.empty();
    engine::Engine eng(kClockStart);
    eng.setDataDir(scratch.path());
    auto store = std::make_unique<engine::Store>();
    if (!store->open(scratch.path())) broken("the scratch folder's store cannot be opened");
    eng.setStore(std::move(store));
    auto& director = eng.director();
    director.setFrameSize(replay.start.frame);
    fuzz::QuietApp app;
    director.setApplicationDelegate(&app);
    const auto taker = std::make_shared<fuzz::TouchTaker>();
    const auto stage = engine::Scene::create("Stage");
    stage->setTouchListener(taker);
    director.runWithScene(stage);

    std::ostringstream out, err;
    HeadlessRunner runner(eng, out, err);
    if (!startReplay(eng, replay.start)) broken("an accepted replay's store cannot be written");
    {
        engine::Store onDisk;
        if (!onDisk.open(scratch.path()) || onDisk.values() != replay.start.store)
            broken("the store a replay starts from is not on disk as its header gives it");
    }
    playReplay(replay, runner, eng);
    director.setApplicationDelegate(nullptr);
}

}  // namespace replay_fuzz
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace replay_fuzz;
    static const fuzz::ScratchFolder scratch("replay");
    BytesBuffer bytes(data, size);
    std::istream in(&bytes);
    std::string error;
    const auto replay = readReplay(in, error);
    if (!replay) {
        if (error.empty()) broken("a replay was refused without a reason");
        return 0;
    }
    checkAccepted(*replay);
    if (replay->records.back().frame <= kFramesPlayed) play(*replay, scratch);
    return 0;
}
