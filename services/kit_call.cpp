// Recording a kit call in the engine's call log, and masking credentials.

#include "services/kit_call.hpp"

#include "engine/engine.hpp"

namespace {
constexpr std::size_t kShownCharacters = 4;
}

void recordKitCall(const std::string& name, nlohmann::json args) {
    if (!engine::Engine::exists()) return;
    engine::Engine::current().calls().record("kit", name, std::move(args));
}

std::string maskCredential(const std::string& key) {
    if (key.size() <= kShownCharacters) return key.empty() ? "" : "…";
    return key.substr(0, kShownCharacters) + "…";
}
