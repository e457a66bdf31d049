#pragma once
// The full-screen interstitial kit, whose calls are recorded.

#include <string>

// The full-screen interstitial kit. API keys are recorded masked; spot ids in clear.
class NendInterstitialModule {
  public:
    static void createNADInterstitial(const std::string& apiKey, const std::string& spotId);
    static void showNADInterstitialView();
};
