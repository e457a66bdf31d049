#pragma once
// The desktop host, which opens web addresses and tweets in the system browser.

#include <functional>
#include <string>
#include <vector>

#include "bridge/host.hpp"

// The desktop host: records like RecordingHost and opens web addresses with the system browser.
// The address goes to "xdg-open" as one argument, never through a shell, and only http and https
// addresses are opened. A tweet opens Twitter's intent page with the text percent-encoded.
class DesktopHost : public RecordingHost {
  public:
    // Starts the opener with its arguments; returns false when it could not be started. The
    // default spawns the program found on the PATH.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    DesktopHost();
    explicit DesktopHost(Launcher launcher);

    void tweet(const std::string& text) override;
    bool onOpenURL(const std::string& url) override;

    // True for an address the browser may be asked to open: http:// or https:// and no control
    // characters.
    static bool isWebAddress(const std::string& url);
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string percentEncode(const std::string& text);

  private:
    void open(const std::string& url);
    Launcher launcher_;
};
