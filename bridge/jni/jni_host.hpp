#pragma once
// JniHost: the host activity on the Java side, reached through the Java Native Interface.

#include <jni.h>

#include <string>

#include "bridge/host.hpp"

// The host activity as static methods of a Java class: "tweet" and "onOpenURL" take a String,
// "showApplipromotion" nothing. Each call takes the calling thread's environment (interface
// version 1.6), attaching the thread when it is not attached and detaching it afterwards; looks up
// the class and the method anew; makes its Java string; calls; and releases every local reference
// it made. A missing class or method makes the call do nothing, and an exception thrown by the
// Java side is reported on standard error and cleared; the game notices neither. Every call is
// also recorded, as RecordingHost records it. The reminders and the keep-awake request have no
// effect on this host.
class JniHost : public RecordingHost {
  public:
    // The class the static methods are looked up on, as FindClass names it.
    static constexpr const char* kDefaultClass = "com/quorvane/host/HostActivity";

    // The Java VM the library was loaded into (JNI_OnLoad); without one no call reaches Java.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    explicit JniHost(std::string hostClass = kDefaultClass);

    void tweet(const std::string& text) override;
    // False only when the thread could not be attached to the Java VM.
    bool onOpenURL(const std::string& url) override;
    void showApplipromotion() override;

  private:
    // The static method `name` of `signature`, with the text as its argument when `withText`;
    // false only when there was no environment for this thread.
    bool callStatic(const char* name, const char* signature, const std::string* text);

    std::string hostClass_;
};
