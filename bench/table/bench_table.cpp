// Reads Google Benchmark JSON reports and prints the speed table: each `ours:<row>` beside its
// `baseline:<row>` from the same run, the ratio and the row's goal.
//
// bench_table REPORT.json... A report that cannot be read is named on standard error and skipped; a
// row with no `ours:` benchmark prints "missing", one whose benchmark failed prints "error".

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A row of the table and what it must reach.
struct Row {
    const char* name;
    const char* unit;  // the unit the figures are printed in
    double perSecond;  // how many of that unit make a second
    const char* what;
    std::optional<double> most;       // the figure must not exceed this, in the row's unit
    std::optional<double> mostRatio;  // ours / baseline must not exceed this
    const char* goal;
};

const Row kRows[] = {
    {"hour", "s", 1, "headless hour, full field", 1.8, std::nullopt, "<= 1.8 s"},
    {"busiest_frame", "us", 1e6, "busiest frame, game logic", 100, std::nullopt, "<= 100 us, 0 allocations"},
    {"action_step", "ns", 1e9, "one action sequence, one frame", 10, std::nullopt, "<= 10 ns"},
    {"software_frame", "ms", 1e3, "busiest frame drawn, software, 640x1136", 1000.0 / 60, 1.25,
     ">= 60 fps, <= 1.25 x baseline"},
    {"full_save", "ms", 1e3, "full save, every key changed", std::nullopt, 2.0, "<= 2 x baseline"},
};

double secondsPer(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us") return 1e-6;
    if (unit == "ms") return 1e-3;
    return 1;
}

// One measured benchmark: its time per iteration in seconds and its counters.
struct Figure {
    double seconds = 0;
    std::map<std::string, double> counters;
    bool median = false;
};

const std::set<std::string> kStandardFields = {"name",
                                               "family_index",
                                               "per_family_instance_index",
                                               "run_name",
                                               "run_type",
                                               "repetitions",
                                               "repetition_index",
                                               "threads",
                                               "iterations",
                                               "real_time",
                                               "cpu_time",
                                               "time_unit",
                                               "aggregate_name",
                                               "aggregate_unit",
                                               "label",
                                               "error_occurred",
                                               "error_message"};

// The row a benchmark belongs to and which side it is: "ours:hour/real_time" -> ("ours", "hour").
std::optional<std::pair<std::string, std::string>> sideAndRow(const std::string& runName) {
    const auto colon = runName.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string side = runName.substr(0, colon);
    if (side != "ours" && side != "baseline") return std::nullopt;
    std::string row = runName.substr(colon + 1);
    if (const auto slash = row.find('/'); slash != std::string::npos) row.resize(slash);
    return std::make_pair(side, row);
}

std::string figure(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text,
                  value >= 100  ? "%.0f %s"
                  : value >= 10 ? "%.1f %s"
                                : "%.3g %s",
                  value, unit);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::map<std::string, Figure>> found;  // side -> row -> figure
    std::map<std::string, std::string> errors;                   // "side:row" -> message
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // A suite with none of the table's benchmarks writes no report at all.
        if (!in || in.peek() == std::ifstream::traits_type::eof()) continue;
        // Google Benchmark writes a counter's spread over a zero mean as a bare NaN, which is no JSON.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string bad : {"-nan", "nan", "-NaN", "NaN", "-inf", "inf"}) {
            const std::string token = ": " + bad;
            for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at))
                text.replace(at, token.size(), ": null");
        }
        json report;
        try {
            report = json::parse(text);
        } catch (const json::exception& e) {
            std::cerr << "bench_table: " << argv[i] << " is no benchmark report (" << e.what() << ")\n";
            continue;
        }
        if (!report.contains("benchmarks") || !report["benchmarks"].is_array()) continue;
        for (const json& b : report["benchmarks"]) {
            const std::string runName = b.value("run_name", b.value("name", std::string()));
            const auto which = sideAndRow(runName);
            if (!which) continue;
            if (b.value("error_occurred", false)) {
                errors[which->first + ":" + which->second] = b.value("error_message", std::string("failed"));
                continue;
            }
            const bool aggregate = b.value("run_type", std::string()) == "aggregate";
            if (aggregate && b.value("aggregate_name", std::string()) != "median") continue;
            Figure& f = found[which->first][which->second];
            if (f.median && !aggregate) continue;  // the median of repetitions wins over any one of them
            Figure next;
            next.median = aggregate;
            next.seconds = b.value("real_time", 0.0) * secondsPer(b.value("time_unit", std::string("ns")));
            for (const auto& [key, value] : b.items())
                if (!kStandardFields.count(key) && value.is_number())
                    next.counters[key] = value.get<double>();
            f = next;
        }
    }

    std::printf("%-15s %-42s %12s %12s %8s  %-30s %s\n", "row", "what", "ours", "baseline", "ratio", "goal",
                "met");
    for (const Row& row : kRows) {
        const auto ours = found["ours"].find(row.name);
        const auto base = found["baseline"].find(row.name);
        if (ours == found["ours"].end()) {
            const auto error = errors.find(std::string("ours:") + row.name);
            std::printf("%-15s %-42s %12s %12s %8s  %-30s %s\n", row.name, row.what,
                        error != errors.end() ? "error" : "missing", "", "", row.goal,
                        error != errors.end() ? error->second.c_str() : "");
            continue;
        }
        const double value = ours->second.seconds * row.perSecond;
        std::string baseline = "—", ratio = "—";
        std::optional<double> r;
        if (base != found["baseline"].end() && base->second.seconds > 0) {
            baseline = figure(base->second.seconds * row.perSecond, row.unit);
            r = ours->second.seconds / base->second.seconds;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", *r);
            ratio = text;
        }
        bool met = true;
        if (row.most && !(value <= *row.most)) met = false;
        if (row.mostRatio && !(r && *r <= *row.mostRatio)) met = false;
        if (std::string(row.name) == "busiest_frame") {
            const auto allocs = ours->second.counters.find("allocs_per_frame");
            if (allocs != ours->second.counters.end() && allocs->second > 0) met = false;
        }
        std::string counters;
        for (const auto& [key, v] : ours->second.counters) {
            char text[96];
            std::snprintf(text, sizeof text, "%s%s=%g", counters.empty() ? "" : " ", key.c_str(), v);
            counters += text;
        }
        // The width counts bytes: the em dash takes three.
        std::printf("%-15s %-42s %12s %*s %*s  %-30s %s  %s\n", row.name, row.what,
                    figure(value, row.unit).c_str(), baseline == "—" ? 14 : 12, baseline.c_str(),
                    ratio == "—" ? 10 : 8, ratio.c_str(), row.goal, met ? "yes" : "no", counters.c_str());
    }
    return 0;
}
