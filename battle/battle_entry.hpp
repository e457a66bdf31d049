#pragma once
// The battle scene seen from outside it: making one, finding its field, dumping the running one.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene.hpp"
#include "field/battle_field.hpp"

namespace battle_entry {

// An engine scene named "BattleScene" holding a new battle; null (and a line on standard error)
// if it could not be built.
engine::ScenePtr createScene();
// The field of a scene made by createScene(), or null.
BattleField* findField(const engine::ScenePtr& scene);
// The dump's `battle` object of such a scene; nothing for any other scene.
std::optional<nlohmann::json> dump(const engine::ScenePtr& scene);

}  // namespace battle_entry
