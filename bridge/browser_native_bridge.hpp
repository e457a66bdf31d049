#pragma once

// The game's way to the host activity; every operation goes to Host::current() and does nothing
// when there is none.
class BrowserNativeBridge {
  public:
    // False only when no host can take the call, or the host cannot be reached from this thread;
    // callers ignore it.
    static bool openURL(const char* url);
    // The image path is not passed on.
    static void openTwitter(const char* text, const char* imagePath);
    static void openTwitter2(const char* text);
    static void openLine(const char* text);
    static void showApplipromotion();
    static void setLocalTuti(int firstDelaySec, int secondDelaySec);
    static void delLocalTuti();
    static void stopAutoSleep(bool keepAwake);
};
