// The current host, and RecordingHost, which writes every call to the engine's call log.

#include "bridge/host.hpp"

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace {
// Not owned: nothing here deletes it, so a host must stay alive until another, or null, is set.
Host* currentHost = nullptr;

void record(const char* name, nlohmann::json args = nlohmann::json::array()) {
    // Without an engine there is no log to write to, so the call is dropped.
    if (!engine::Engine::exists()) return;
    engine::Engine::current().calls().record("host", name, std::move(args));
}
}  // namespace

void Host::setCurrent(Host* host) {
    currentHost = host;
}

Host* Host::current() {
    // Static, so the pointer handed out stays valid after the return; callers never get null.
    static RecordingHost fallback;
    return currentHost != nullptr ? currentHost : &fallback;
}

void RecordingHost::tweet(const std::string& text) {
    record("tweet", nlohmann::json::array({text}));
}
bool RecordingHost::onOpenURL(const std::string& url) {
    record("onOpenURL", nlohmann::json::array({url}));
    // True even when no engine existed to log the call.
    return true;
}
void RecordingHost::showApplipromotion() {
    record("showApplipromotion");
}
void RecordingHost::command(const std::string& text) {
    record("command", nlohmann::json::array({text}));
}
void RecordingHost::setLocalTuti(int firstDelaySec, int secondDelaySec) {
    // The delays keep their order: (60, 3600) is logged as [60,3600].
    record("setLocalTuti", nlohmann::json::array({firstDelaySec, secondDelaySec}));
}
void RecordingHost::delLocalTuti() {
    record("delLocalTuti");
}
void RecordingHost::stopAutoSleep(bool keepAwake) {
    record("stopAutoSleep", nlohmann::json::array({keepAwake}));
}
