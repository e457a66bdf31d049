// The bottom banner kit's call, recorded.

#include "services/nend_module.hpp"

#include "services/kit_call.hpp"

void NendModule::createNADViewBottom(const std::string& apiKey, const std::string& spotId) {
    recordKitCall("createNADViewBottom", nlohmann::json::array({maskCredential(apiKey), spotId}));
}
