// The `state` part of the dump: every field of the record, from the record table.

#include "app/state_dump.hpp"

#include "app/game_app.hpp"
#include "app/record_table.hpp"

nlohmann::json dumpState(const GameApp& a) {
    nlohmann::json s = nlohmann::json::object();
    for (const auto& row : record_table::rows()) s[row.name] = row.dump(a);
    return s;
}
