// Fuzz target: the headless script runner, fed the input's lines on a bare engine whose one scene
// takes touches. Inputs that could run more than a few hundred frames are refused unrun.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "frontend/headless_runner.hpp"
#include "tests/fuzz/bare_stage.hpp"
#include "tests/fuzz/scratch_folder.hpp"

namespace {

// Each input stays quick to run: at most this many frames in all, counted as if every timed
// command ran to its limit.
constexpr double kFrameBudget = 300;
// Pictures are few and small (the device frame's shape, a twentieth of its size): the picture
// path is the drawing layer's, not the parser's.
constexpr int kMostScreenshots = 1;
constexpr engine::Size kShotFrame{32, 57};
constexpr const char* kStageName = "Stage";
constexpr std::int64_t kClockStart = 1'700'000'000;

// The runner's own reading of a line: a trailing CR dropped, '#' starts a comment, words are
// split on spaces and tabs.
std::vector<std::string_view> wordsOf(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The numbers as the runner parses them; what it would refuse runs no frame.
std::optional<double> seconds(std::string_view text) {
    double s = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, s);
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(s) || s < 0) return std::nullopt;
    return s;
}

std::optional<double> count(std::string_view text) {
    std::uint64_t n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return static_cast<double>(n);
}

// The most frames a line can run (an overestimate is fine, an underestimate is not).
double framesAtMost(const std::vector<std::string_view>& w) {
    if (w.empty()) return 0;
    const std::string_view command = w[0];
    if (command == "frames" && w.size() == 2) return count(w[1]).value_or(0);
    if (command == "run" && w.size() == 2)
        return seconds(w[1]).value_or(0) * HeadlessRunner::kFramesPerSecond;
    if (command == "until-scene" && (w.size() == 2 || w.size() == 3)) {
        if (w[1] == kStageName) return 0;  // already running, and nothing here replaces it
        const double limit =
            w.size() == 3 ? seconds(w[2]).value_or(0) : HeadlessRunner::kDefaultSceneWaitSeconds;
        return limit * HeadlessRunner::kFramesPerSecond + 1;
    }
    return 0;
}

// The drawing layer writes JPEG for these endings, PNG otherwise.
bool isJpegName(std::string_view name) {
    auto endsWith = [&](std::string_view ending) {
        if (name.size() < ending.size()) return false;
        const std::string_view tail = name.substr(name.size() - ending.size());
        for (std::size_t i = 0; i < ending.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
        return true;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

// The input's lines as the runner will see them, a picture's file name sent to the scratch
// folder; nothing when the input is over the budget.
std::optional<std::vector<std::string>> admit(std::string_view input, const fuzz::ScratchFolder& scratch) {
    std::vector<std::string> lines;
    double frames = 0;
    int screenshots = 0;
    while (!input.empty()) {
        const std::size_t newline = input.find('\n');
        std::string line(input.substr(0, newline));
        input = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
        const auto words = wordsOf(line);
        frames += framesAtMost(words);
        if (frames > kFrameBudget) return std::nullopt;
        if (!words.empty() && words[0] == "screenshot" && words.size() == 2) {
            if (++screenshots > kMostScreenshots) return std::nullopt;
            line = "screenshot " + scratch.file(isJpegName(words[1]) ? "shot.jpg" : "shot.png");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch("script");
    const auto lines = admit(std::string_view(reinterpret_cast<const char*>(data), size), scratch);
    if (!lines) return -1;  // not worth keeping: it would only run frames
    scratch.empty();

    engine::Engine eng(kClockStart);
    eng.setDataDir(scratch.path());
    auto& director = eng.director();
    director.setFrameSize(kShotFrame);
    fuzz::QuietApp app;
    director.setApplicationDelegate(&app);
    const auto taker = std::make_shared<fuzz::TouchTaker>();
    const auto stage = engine::Scene::create(kStageName);
    stage->setTouchListener(taker);
    director.runWithScene(stage);

    std::ostringstream out, err;
    HeadlessRunner runner(eng, out, err);
    int lineNumber = 0;
    for (const auto& line : *lines)
        if (runner.runLine(line, ++lineNumber)) break;
    director.setApplicationDelegate(nullptr);
    return 0;
}
