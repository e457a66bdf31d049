// JniHost in a Java VM of its own: the text reaches the host activity's static method as Java
// reads it, a thread the VM does not know is attached for the call and detached after, and a
// missing class, a missing method, a throwing method or no VM at all cost the game nothing.

#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/browser_native_bridge.hpp"
#include "bridge/jni/jni_host.hpp"

namespace {

JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;

class JavaVMEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = "-Djava.class.path=";
        classPath += QUORVANE_JNI_PROBE_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // the VM leaves the process's signals alone
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_6;
        init.nOptions = 2;
        init.options = options;
        init.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &init), JNI_OK);
        JniHost::setJavaVM(vm);
    }
};

const auto* const kJavaVM = ::testing::AddGlobalTestEnvironment(new JavaVMEnvironment);

// HostActivity.calls(), read through Java as Java holds them (UTF-16): what the host activity received.
std::vector<std::u16string> hostCalls(JNIEnv* env) {
    jclass host = env->FindClass(JniHost::kDefaultClass);
    jmethodID calls = env->GetStaticMethodID(host, "calls", "()Ljava/util/List;");
    jobject list = env->CallStaticObjectMethod(host, calls);
    jclass listClass = env->FindClass("java/util/List");
    jmethodID size = env->GetMethodID(listClass, "size", "()I");
    jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
    std::vector<std::u16string> out;
    for (jint i = 0; i < env->CallIntMethod(list, size); ++i) {
        auto item = static_cast<jstring>(env->CallObjectMethod(list, get, i));
        const jchar* chars = env->GetStringChars(item, nullptr);
        out.emplace_back(reinterpret_cast<const char16_t*>(chars),
                         static_cast<std::size_t>(env->GetStringLength(item)));
        env->ReleaseStringChars(item, chars);
        env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(listClass);
    env->DeleteLocalRef(list);
    env->DeleteLocalRef(host);
    return out;
}

TEST(JniHost, TextReachesTheStaticMethodAsJavaReadsIt) {
    JniHost host;
    const std::size_t before = hostCalls(mainEnv).size();
    // Chinese (three bytes in UTF-8), and a character beyond the first plane (four bytes, two
    // UTF-16 units), which modified UTF-8 would have garbled.
    const std::string text = "讨伐魔王！\n\xF0\x9F\x8F\x86 https://example.com/?a=1&b=2";
    host.tweet(text);
    host.showApplipromotion();
    const auto calls = hostCalls(mainEnv);
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_TRUE(calls[before] == u"tweet: 讨伐魔王！\n\U0001F3C6 https://example.com/?a=1&b=2");
    EXPECT_TRUE(calls[before + 1] == u"showApplipromotion: ");
    EXPECT_FALSE(mainEnv->ExceptionCheck());
}

TEST(JniHost, AttachesAThreadTheVMDoesNotKnowAndDetachesItAfter) {
    JniHost host;
    const std::size_t before = hostCalls(mainEnv).size();
    jint beforeCall = JNI_OK, afterCall = JNI_OK;
    bool reached = false;
    std::thread outside([&] {
        void* env = nullptr;
        beforeCall = vm->GetEnv(&env, JNI_VERSION_1_6);
        reached = host.onOpenURL("https://example.com/store");
        afterCall = vm->GetEnv(&env, JNI_VERSION_1_6);
    });
    outside.join();
    EXPECT_EQ(beforeCall, JNI_EDETACHED);
    EXPECT_TRUE(reached);
    EXPECT_EQ(afterCall, JNI_EDETACHED);
    const auto calls = hostCalls(mainEnv);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_TRUE(calls.back() == u"onOpenURL: https://example.com/store");

    // A thread that was attached already stays attached.
    void* env = nullptr;
    host.tweet("still here");
    EXPECT_EQ(vm->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
}

TEST(JniHost, AMissingClassMethodOrAThrowingMethodDoesNothing) {
    struct Case {
        const char* what;
        const char* hostClass;
    };
    const Case cases[] = {
        {"no such class", "com/quorvane/host/Nowhere"},
        {"a class without the methods", "java/lang/Object"},
        {"methods that throw", "com/quorvane/host/ThrowingHost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JniHost host(c.hostClass);
        const std::size_t before = hostCalls(mainEnv).size();
        host.tweet("report");
        EXPECT_TRUE(host.onOpenURL("https://example.com/"));
        host.showApplipromotion();
        EXPECT_FALSE(mainEnv->ExceptionCheck());
        EXPECT_EQ(hostCalls(mainEnv).size(), before);
    }
}

TEST(JniHost, WithoutAVMNothingIsCalledAndOpenURLSaysSo) {
    JniHost host;
    Host::setCurrent(&host);
    JniHost::setJavaVM(nullptr);
    const std::size_t before = hostCalls(mainEnv).size();
    EXPECT_FALSE(BrowserNativeBridge::openURL("https://example.com/"));
    BrowserNativeBridge::openTwitter2("report");
    JniHost::setJavaVM(vm);
    EXPECT_TRUE(BrowserNativeBridge::openURL("https://example.com/"));
    Host::setCurrent(nullptr);
    EXPECT_EQ(hostCalls(mainEnv).size(), before + 1);
}

}  // namespace
