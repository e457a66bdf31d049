#pragma once
// The host activity's interface, the current host and the recording host used when none is set.

#include <string>

// The host activity: what only the application around the game can do. One host is current at a
// time; until one is set (or after setCurrent(nullptr)) a process-wide RecordingHost takes the calls.
class Host {
  public:
    virtual ~Host() = default;
    virtual void tweet(const std::string& text) = 0;
    // False only when the host could not be reached at all (no thread to call it from).
    virtual bool onOpenURL(const std::string& url) = 0;
    virtual void showApplipromotion() = 0;
    // A native message box titled "command": a request meant for the host.
    virtual void command(const std::string& text) = 0;
    virtual void setLocalTuti(int firstDelaySec, int secondDelaySec) = 0;
    virtual void delLocalTuti() = 0;
    virtual void stopAutoSleep(bool keepAwake) = 0;

    static void setCurrent(Host* host);
    static Host* current();
};

// Records every call as {to "host", name, args} in the engine's call log (headless and tests).
class RecordingHost : public Host {
  public:
    void tweet(const std::string& text) override;
    bool onOpenURL(const std::string& url) override;
    void showApplipromotion() override;
    void command(const std::string& text) override;
    void setLocalTuti(int firstDelaySec, int secondDelaySec) override;
    void delLocalTuti() override;
    void stopAutoSleep(bool keepAwake) override;
};
