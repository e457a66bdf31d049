#pragma once
// The bottom banner kit, whose calls are recorded.

#include <string>

// The bottom banner kit. API keys are credentials and are recorded masked; spot ids in clear.
class NendModule {
  public:
    static void createNADViewBottom(const std::string& apiKey, const std::string& spotId);
};
