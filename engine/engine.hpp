#pragma once
// Engine: every service the engine layer gives the game, one instance current at a time.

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

    Director& director() { return *director_; }
    Store& store() { return *store_; }
    Audio& audio() { return audio_; }
    Assets& assets() { return assets_; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    ScreenCapture& screenCapture() { return capture_; }
    CallLog& calls() { return calls_; }
    // Keeps the played effects and the outside calls for the dump (on by default). A run that
    // never dumps, such as the window, turns it off so that nothing grows while the game is open.
    void setRecording(bool on) {
        audio_.setRecording(on);
        calls_.setRecording(on);
    }

    // Replacing a service with nothing is a programming error.
    void setClock(std::unique_ptr<Clock> clock);
    void setStore(std::unique_ptr<Store> store);
    // The folder the store and captures live in.
    void setDataDir(const std::string& dir) { dataDir_ = dir; }
    const std::string& dataDir() const { return dataDir_; }

    // The native message box. Every box is logged as a host call {messageBox, [text, title]}: a box
    // titled "command" is meant for the host, not the screen, and the handler decides what to show.
    // Without a handler the call is only logged.
    using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;
    void setMessageBoxHandler(MessageBoxHandler h) { messageBox_ = std::move(h); }
    void messageBox(const std::string& text, const std::string& title);

  private:
    // Held by pointer so that the scenes die first, while this engine is still current and every
    // service they may touch on the way out is still alive.
    std::unique_ptr<Director> director_;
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
