#pragma once
// The deployment settings: store links, the review address, ad keys and the media key.

#include <string>

// Deployment settings: store links, the review address, ad keys and spot identifiers, the media
// key. They come from an INI file; none is written in the code.
//
// Error policy: a missing file or key is reported on standard error and reads as an empty value;
// the game runs on without it.
struct Settings {
    std::string iosStoreLink;
    std::string androidStoreLink;
    std::string reviewUrl;
    std::string bannerApiKey1;
    std::string bannerSpotId1;
    std::string bannerApiKey2;
    std::string bannerSpotId2;
    std::string interstitialApiKey1;
    std::string interstitialSpotId1;
    std::string interstitialApiKey2;
    std::string interstitialSpotId2;
    std::string mediaKey;
};

Settings loadSettings(const std::string& file);
