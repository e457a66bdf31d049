// The game as a library for a Java host: JNI_OnLoad, and com.quorvane.host.Game.runHeadless, a
// headless run on the calling Java thread whose host calls reach the host activity class.

#include <jni.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/jni/jni_host.hpp"
#include "engine/engine.hpp"
#include "engine/render/text_raster.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"

namespace {

constexpr jint kBadUsage = 2;

// The game expects its engine, application object and host to live as long as the process.
std::unique_ptr<engine::Engine> engineForJava;
JniHost hostForJava;

std::string fromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) return "";
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHost::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jint JNICALL Java_com_quorvane_host_Game_runHeadless(JNIEnv* env, jclass /*game*/,
                                                                          jobjectArray options,
                                                                          jstring script) {
    if (engineForJava) {
        std::cerr << "quorvane: the game runs once in a process\n";
        return kBadUsage;
    }
    std::vector<std::string> words = {"quorvane", "--headless"};
    const jsize count = options != nullptr ? env->GetArrayLength(options) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto word = static_cast<jstring>(env->GetObjectArrayElement(options, i));
        words.push_back(fromJava(env, word));
        env->DeleteLocalRef(word);
    }
    std::vector<const char*> argv;
    argv.reserve(words.size());
    for (const auto& w : words) argv.push_back(w.c_str());
    const OptionsResult parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty() || !parsed.options.replayFile.empty() || !parsed.options.recordFile.empty()) {
        std::cerr << "quorvane: " << (parsed.error.empty() ? "no replays from Java" : parsed.error) << '\n';
        return kBadUsage;
    }
    const Options& o = parsed.options;

    // quorvane's headless set-up (frontend/main.cpp).
    const std::int64_t clockStart = o.clockStart ? *o.clockStart : std::time(nullptr);
    engineForJava = std::make_unique<engine::Engine>(clockStart);
    engine::Engine& eng = *engineForJava;
    eng.assets().setRoot(o.assetsDir);
    eng.setDataDir(o.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(o.dataDir);
    eng.setStore(std::move(store));
    eng.setClock(std::make_unique<engine::VirtualClock>(clockStart));
    eng.director().setFrameSize(o.frame);
    engine::render::installLabelMeasurer();
    launchGame(eng, o);
    // From here the host is the Java one (the launch only asked for what has no effect on it).
    Host::setCurrent(&hostForJava);

    HeadlessRunner runner(eng, std::cout, std::cerr, GameDumpHooks{dumpGameState, dumpBattle});
    std::istringstream commands(fromJava(env, script));
    const int status = runner.run(commands);
    std::cout.flush();
    std::cerr.flush();
    return status;
}
