// The desktop host: web addresses opened with xdg-open, spawned directly, never through a shell.

#include "bridge/desktop_host.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr const char* kTweetIntent = "https://twitter.com/intent/tweet?text=";

// The program's full path from the PATH, or "" when it is not there.
std::string findOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        std::string candidate = dir;
        candidate += '/';
        candidate += program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Starts the program from the PATH with the arguments as they are: no shell ever sees them.
// The opener is started by a short-lived middle process that is reaped here at once, so the
// opener itself belongs to the system's reaper and never lingers as our zombie, however long it
// runs. Everything the children need is made before the fork: after it, only fork, execve and
// _exit.
bool spawnOpener(const std::vector<std::string>& argv) {
    const std::string program = findOnPath(argv[0]);
    if (program.empty()) {
        std::cerr << "quorvane: cannot start " << argv[0] << ": not found on the PATH\n";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t middle = ::fork();
    if (middle < 0) {
        std::cerr << "quorvane: cannot start " << argv[0] << ": " << std::strerror(errno) << "\n";
        return false;
    }
    if (middle == 0) {
        if (::fork() == 0) {
            ::execve(program.c_str(), args.data(), environ);
            ::_exit(127);
        }
        ::_exit(0);
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

DesktopHost::DesktopHost() : launcher_(spawnOpener) {}

DesktopHost::DesktopHost(Launcher launcher) : launcher_(std::move(launcher)) {}

bool DesktopHost::isWebAddress(const std::string& url) {
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) return false;
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

std::string DesktopHost::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : text) {
        const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                                (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_' || ch == '~';
        if (unreserved) {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 0xf];
        }
    }
    return out;
}

void DesktopHost::open(const std::string& url) {
    if (!isWebAddress(url)) {
        std::cerr << "quorvane: not opening \"" << url.substr(0, 80)
                  << "\": only http and https addresses are opened\n";
        return;
    }
    if (launcher_) launcher_({kOpener, url});
}

void DesktopHost::tweet(const std::string& text) {
    RecordingHost::tweet(text);
    open(kTweetIntent + percentEncode(text));
}

bool DesktopHost::onOpenURL(const std::string& url) {
    RecordingHost::onOpenURL(url);
    open(url);
    return true;
}
