#pragma once
// Recording calls into the outside kits, with credentials masked.

#include <string>

#include <nlohmann/json.hpp>

// Records a call into an outside kit in the engine's call log.
void recordKitCall(const std::string& name, nlohmann::json args = nlohmann::json::array());

// A credential of the deployment as it may appear in a dump or log: its first 4 characters and
// an ellipsis.
std::string maskCredential(const std::string& key);
