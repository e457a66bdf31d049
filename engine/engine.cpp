// The engine's services with their headless defaults, and the current engine.

#include "engine/engine.hpp"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

Engine* current_ = nullptr;

}  // namespace

Engine::Engine(std::int64_t clockStart)
    : director_(std::make_unique<Director>()),
      store_(std::make_unique<Store>()),
      clock_(std::make_unique<VirtualClock>(clockStart)),
      previous_(current_) {
    audio_.setAssets(&assets_);
    current_ = this;
}

Engine::~Engine() {
    director_.reset();
    if (current_ == this) {
        current_ = previous_;
        return;
    }
    // Destroyed out of order: unlink this engine from the chain so nobody is handed back to it.
    for (Engine* e = current_; e != nullptr; e = e->previous_) {
        if (e->previous_ == this) {
            e->previous_ = previous_;
            break;
        }
    }
}

Engine& Engine::current() {
    if (current_ == nullptr) {
        std::fputs("engine: Engine::current() called while no engine exists\n", stderr);
        assert(current_ != nullptr && "no engine exists");
        std::abort();
    }
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    assert(clock && "an engine needs a clock");
    if (clock) clock_ = std::move(clock);
}

void Engine::setStore(std::unique_ptr<Store> store) {
    assert(store && "an engine needs a store");
    if (store) store_ = std::move(store);
}

void Engine::messageBox(const std::string& text, const std::string& title) {
    calls_.record("host", "messageBox", nlohmann::json::array({text, title}));
    if (messageBox_) messageBox_(text, title);
}

}  // namespace engine
