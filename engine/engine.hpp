#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/call_log.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/random.hpp"
#include "engine/screen_capture.hpp"
#include "engine/store.hpp"

namespace engine {

// Everything the engine layer gives the game, in one place: the director, the store, audio,
// assets, clock, random generator, screen capture, the native message box and the log of calls
// to the outside. One instance is current at a time (the program's, or a test's).
class Engine {
public:
    // Creates the services with their headless defaults (virtual clock at `clockStart`, no audio
    // device, an in-memory store) and makes this engine the current one.
    explicit Engine(std::int64_t clockStart = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Director& director() { return director_; }
    Store& store() { return *store_; }
    Audio& audio() { return audio_; }
    Assets& assets() { return assets_; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    ScreenCapture& screenCapture() { return capture_; }
    CallLog& calls() { return calls_; }

    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    void setStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
    // The folder the store and captures live in.
    void setDataDir(const std::string& dir) { dataDir_ = dir; }
    const std::string& dataDir() const { return dataDir_; }

    // The native message box. A box titled "command" is meant for the host, not the screen; the
    // handler decides. Without a handler the call is only logged.
    using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;
    void setMessageBoxHandler(MessageBoxHandler h) { messageBox_ = std::move(h); }
    void messageBox(const std::string& text, const std::string& title);

private:
    Director director_;
    std::unique_ptr<Store> store_;
    Audio audio_;
    Assets assets_;
    std::unique_ptr<Clock> clock_;
    Random random_;
    ScreenCapture capture_;
    CallLog calls_;
    std::string dataDir_;
    MessageBoxHandler messageBox_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
