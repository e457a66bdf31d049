// Time stamps from a clock that was once set forward: brought back to now.

#include <iostream>

#include "app/game_app.hpp"
#include "engine/engine.hpp"

// A stamp after now would stop what it times for as long as the clock stays behind it (no
// awakening charge, no time-away pay, no daily bonus), so it becomes now.
void GameApp::repairFutureTimes() {
    auto& eng = engine::Engine::current();
    const std::int64_t now = eng.clock().now();
    auto report = [&](const char* key, std::int64_t stored) {
        std::cerr << "quorvane: saved " << key << " = " << stored << " is after now; using now (" << now
                  << ")\n";
    };
    struct Stamp {
        const char* key;
        std::int64_t* field;
    };
    for (const Stamp& stamp :
         {Stamp{"key_last_ksk_time", &last_ksk_time}, Stamp{"key_twitter_time", &twitter_time},
          Stamp{"key_line_time", &line_time}, Stamp{"key_login_time", &login_time}}) {
        if (*stamp.field <= now) continue;
        report(stamp.key, *stamp.field);
        *stamp.field = now;
    }
    // The time of the last save is read from the store itself when the time away is paid.
    auto& store = eng.store();
    if (const std::int64_t saved = store.getInteger("key_end_time"); saved > now) {
        report("key_end_time", saved);
        store.setInteger("key_end_time", now);
    }
}
