// The bridge's calls, each passed on to the current host.

#include "bridge/browser_native_bridge.hpp"

#include "bridge/host.hpp"

namespace {
// A null text from a caller is passed on as an empty one.
std::string text(const char* s) {
    return s != nullptr ? s : "";
}
}  // namespace

bool BrowserNativeBridge::openURL(const char* url) {
    Host* host = Host::current();
    if (host == nullptr) return false;
    return host->onOpenURL(text(url));
}

void BrowserNativeBridge::openTwitter(const char* message, const char* /*imagePath*/) {
    Host::current()->tweet(text(message));
}

void BrowserNativeBridge::openTwitter2(const char* message) {
    Host::current()->tweet(text(message));
}

void BrowserNativeBridge::openLine(const char* message) {
    Host::current()->tweet(text(message));
}

void BrowserNativeBridge::showApplipromotion() {
    Host::current()->showApplipromotion();
}

void BrowserNativeBridge::setLocalTuti(int firstDelaySec, int secondDelaySec) {
    Host::current()->setLocalTuti(firstDelaySec, secondDelaySec);
}

void BrowserNativeBridge::delLocalTuti() {
    Host::current()->delLocalTuti();
}

void BrowserNativeBridge::stopAutoSleep(bool keepAwake) {
    Host::current()->stopAutoSleep(keepAwake);
}
