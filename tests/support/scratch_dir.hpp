#pragma once

// A fresh, empty folder under the system's temporary folder (a data folder for one run),
// removed with everything in it when the object goes.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace support {

// Makes a fresh folder "<prefix>-XXXXXX" under TMPDIR (else /tmp); empty when it could not.
inline std::string makeScratchFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

// Ends a tool's run at once, as quorvane ends a headless run (no teardown of the game), after
// removing its own scratch folder (none when empty) and flushing what it printed.
[[noreturn]] inline void endRunNow(int status, const std::string& scratchToRemove) {
    std::error_code ec;
    if (!scratchToRemove.empty()) std::filesystem::remove_all(scratchToRemove, ec);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& prefix = "quorvane-test") : path_(makeScratchFolder(prefix)) {}
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace support
