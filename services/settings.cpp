#include "services/settings.hpp"

#include <INIReader.h>

#include <iostream>

namespace {
struct Field {
    const char* section;
    const char* name;
    std::string Settings::*member;
};

constexpr Field kFields[] = {
    {"share", "ios_store_link", &Settings::iosStoreLink},
    {"share", "android_store_link", &Settings::androidStoreLink},
    {"review", "url", &Settings::reviewUrl},
    {"banner", "api_key_1", &Settings::bannerApiKey1},
    {"banner", "spot_id_1", &Settings::bannerSpotId1},
    {"banner", "api_key_2", &Settings::bannerApiKey2},
    {"banner", "spot_id_2", &Settings::bannerSpotId2},
    {"interstitial", "api_key_1", &Settings::interstitialApiKey1},
    {"interstitial", "spot_id_1", &Settings::interstitialSpotId1},
    {"interstitial", "api_key_2", &Settings::interstitialApiKey2},
    {"interstitial", "spot_id_2", &Settings::interstitialSpotId2},
    {"appc", "media_key", &Settings::mediaKey},
};
}  // namespace

Settings loadSettings(const std::string& file) {
    Settings settings;
    if (file.empty()) {
        std::cerr << "quorvane: no settings file given; store links, review address and ad keys are empty\n";
        return settings;
    }
    INIReader reader(file);
    if (reader.ParseError() != 0) {
        if (reader.ParseError() < 0)
            std::cerr << "quorvane: settings file " << file << " cannot be read; its values are empty\n";
        else
            std::cerr << "quorvane: settings file " << file << " has an error on line " << reader.ParseError()
                      << "; keys after it may be missing\n";
        if (reader.ParseError() < 0) return settings;
    }
    for (const auto& field : kFields) {
        if (!reader.HasValue(field.section, field.name)) {
            std::cerr << "quorvane: settings file " << file << " has no " << field.section << "."
                      << field.name << "; it is empty\n";
            continue;
        }
        settings.*field.member = reader.Get(field.section, field.name, "");
    }
    return settings;
}
