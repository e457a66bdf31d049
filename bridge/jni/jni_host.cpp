// The host activity's static methods called through JNI, the thread attached for the call if need be.

#include "bridge/jni/jni_host.hpp"

#include <iostream>
#include <utility>
#include <vector>

namespace {

JavaVM* currentVM = nullptr;

constexpr const char* kTextSignature = "(Ljava/lang/String;)V";
constexpr const char* kNoArgumentSignature = "()V";

// The calling thread's environment for one call: attached here if it was not, and then detached
// when the call is over, so a thread the VM did not know is left as it was found.
class ThreadEnvironment {
  public:
    explicit ThreadEnvironment(JavaVM* vm) {
        if (vm == nullptr) return;
        void* env = nullptr;
        const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
        if (got == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (got == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            attachedHere_ = vm;
        }
    }
    ~ThreadEnvironment() {
        if (attachedHere_ != nullptr) attachedHere_->DetachCurrentThread();
    }
    ThreadEnvironment(const ThreadEnvironment&) = delete;
    ThreadEnvironment& operator=(const ThreadEnvironment&) = delete;

    JNIEnv* get() const { return env_; }

  private:
    JNIEnv* env_ = nullptr;
    JavaVM* attachedHere_ = nullptr;
};

// UTF-8 to the UTF-16 a Java string holds. NewStringUTF would want modified UTF-8, which writes
// characters beyond the first plane differently; a malformed byte becomes U+FFFD.
std::vector<jchar> utf16(const std::string& text) {
    std::vector<jchar> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto continuation = [&](std::size_t at) { return at < n && (s[at] & 0xC0) == 0x80; };
    while (i < n) {
        char32_t c = 0xFFFD;
        std::size_t length = 1;
        if (s[i] < 0x80) {
            c = s[i];
        } else if ((s[i] & 0xE0) == 0xC0 && continuation(i + 1)) {
            c = ((s[i] & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            length = c >= 0x80 ? 2 : 1;
            if (c < 0x80) c = 0xFFFD;
        } else if ((s[i] & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            c = ((s[i] & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            length = 3;
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        } else if ((s[i] & 0xF8) == 0xF0 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            c = ((s[i] & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                (s[i + 3] & 0x3Fu);
            length = 4;
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
        }
        i += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(c));
        }
    }
    return out;
}

// A lookup that failed leaves an exception (NoClassDefFoundError, NoSuchMethodError) pending;
// it is the answer "not there", not an error to pass on. True when the lookup failed.
template <typename Found>
bool notFound(JNIEnv* env, Found found) {
    if (found != nullptr && !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniHost::setJavaVM(JavaVM* vm) {
    currentVM = vm;
}

JavaVM* JniHost::javaVM() {
    return currentVM;
}

JniHost::JniHost(std::string hostClass) : hostClass_(std::move(hostClass)) {}

void JniHost::tweet(const std::string& text) {
    RecordingHost::tweet(text);
    callStatic("tweet", kTextSignature, &text);
}

bool JniHost::onOpenURL(const std::string& url) {
    RecordingHost::onOpenURL(url);
    return callStatic("onOpenURL", kTextSignature, &url);
}

void JniHost::showApplipromotion() {
    RecordingHost::showApplipromotion();
    callStatic("showApplipromotion", kNoArgumentSignature, nullptr);
}

bool JniHost::callStatic(const char* name, const char* signature, const std::string* text) {
    const ThreadEnvironment environment(currentVM);
    JNIEnv* env = environment.get();
    if (env == nullptr) return false;

    jclass hostClass = env->FindClass(hostClass_.c_str());
    if (notFound(env, hostClass)) return true;
    const jmethodID method = env->GetStaticMethodID(hostClass, name, signature);
    if (notFound(env, method)) {
        env->DeleteLocalRef(hostClass);
        return true;
    }
    if (text != nullptr) {
        const std::vector<jchar> chars = utf16(*text);
        jstring argument = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
        if (argument != nullptr) {
            env->CallStaticVoidMethod(hostClass, method, argument);
            env->DeleteLocalRef(argument);
        }
    } else {
        env->CallStaticVoidMethod(hostClass, method);
    }
    if (env->ExceptionCheck()) {
        std::cerr << "host: the host activity's " << name << " threw; the game goes on\n";
        env->ExceptionDescribe();  // prints it and clears it
        env->ExceptionClear();
    }
    env->DeleteLocalRef(hostClass);
    return true;
}
