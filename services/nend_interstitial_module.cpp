// The interstitial kit's calls, recorded.

#include "services/nend_interstitial_module.hpp"

#include "services/kit_call.hpp"

// Records the interstitial kit's two calls through recordKitCall, which drops them while no engine
// exists; only the API key is masked first.
void NendInterstitialModule::createNADInterstitial(const std::string& apiKey, const std::string& spotId) {
    recordKitCall("createNADInterstitial", nlohmann::json::array({maskCredential(apiKey), spotId}));
}

void NendInterstitialModule::showNADInterstitialView() {
    recordKitCall("showNADInterstitialView");
}
