#pragma once

// Reads the dumps out of a headless run's standard output: every line that is a JSON object.

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace support {

// Every output line that starts with '{', parsed; a line that is not valid JSON comes back as a
// discarded value (is_discarded()), so a test sees a broken dump instead of skipping it.
inline std::vector<nlohmann::json> dumpLines(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{')
            dumps.push_back(nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false));
    return dumps;
}

// The last dump of a run, or null when it printed none.
inline nlohmann::json lastDump(const std::string& out) {
    auto dumps = dumpLines(out);
    return dumps.empty() ? nlohmann::json() : dumps.back();
}

}  // namespace support
