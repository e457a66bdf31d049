#include "bridge/desktop_host.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr const char* kTweetIntent = "https://twitter.com/intent/tweet?text=";

// Starts the program from the PATH with the arguments as they are: no shell ever sees them.
bool spawnOpener(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        std::cerr << "quorvane: cannot start " << argv[0] << ": " << std::strerror(rc) << "\n";
        return false;
    }
    // Never wait here: an opener may stay until the browser closes. Finished ones are reaped on
    // later calls so none lingers as a zombie for long.
    static std::vector<pid_t> running;
    running.push_back(pid);
    std::erase_if(running, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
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

void DesktopHost::onOpenURL(const std::string& url) {
    RecordingHost::onOpenURL(url);
    open(url);
}
