#pragma once
// The GameApp test fixture: a fresh headless engine with a GameApp on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "bridge/host.hpp"
#include "engine/engine.hpp"

// A fresh headless engine (virtual clock, in-memory store) with a GameApp on it, the host calls
// recorded. Each test starts from nothing left by another.
class GameAppTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStart = 1'700'000'000;

    GameAppTest() : eng(std::make_unique<engine::Engine>(kStart)), app(std::make_unique<GameApp>()) {
        Host::setCurrent(&host);
    }
    ~GameAppTest() override {
        Host::setCurrent(nullptr);
        app.reset();
        eng.reset();
    }

    // A new process: a fresh engine and application object.
    void restart() {
        app.reset();
        eng = std::make_unique<engine::Engine>(kStart);
        app = std::make_unique<GameApp>();
    }

    engine::Store& store() { return eng->store(); }
    void advance(double seconds) { eng->clock().advance(seconds); }

    // The names of the calls recorded since the last look.
    std::vector<std::string> takeCallNames() {
        std::vector<std::string> names;
        for (const auto& call : eng->calls().take()) names.push_back(call.to + ":" + call.name);
        return names;
    }

    // A returning player in memory, as after a first battle: init_kbn 1 and the scene built.
    void becomeReturningPlayer() {
        app->load();
        app->init_kbn = 1;
        store().setInteger("key_init_kbn", 1);
        app->save_ok = true;
    }

    RecordingHost host;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<GameApp> app;
};
