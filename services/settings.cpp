// Reading the deployment settings from their INI file, key by key.

#include "services/settings.hpp"

#include <INIReader.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {
// Ties an INI section and key to the Settings member that receives the value. The member pointer
// names no object by itself; loadSettings applies it to the Settings it is filling.
struct Field {
    const char* section;
    const char* name;
    std::string Settings::*member;
};

// A new setting needs a row here besides its member in Settings, or it stays empty without a
// message. Missing keys are reported in this order.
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
// Far more than a settings file ever holds; a device or a wrong file is refused instead of read on.
constexpr std::size_t kLargestFile = 64 * 1024;

// The whole file, or nothing (with a message) when it is not a readable file of a sane size.
std::optional<std::string> readSettingsFile(const std::string& file) {
    // With an error code, is_directory returns false instead of throwing when the path cannot be
    // examined, so a missing file goes on to the open below and is reported there. Folders are
    // tested first because some platforms let a stream open one.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << "quorvane: settings file " << file << " is a folder; its values are empty\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "quorvane: settings file " << file << " cannot be read; its values are empty\n";
        return std::nullopt;
    }
    // One byte more than the limit, so that size alone decides: a file of 65,536 bytes passes,
    // while a larger one fills all 65,537 and is refused without reading the rest.
    std::string text(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
        std::cerr << "quorvane: settings file " << file << " is larger than " << kLargestFile
                  << " bytes; not a settings file, its values are empty\n";
        return std::nullopt;
    }
    // A file shorter than the buffer sets the end and fail flags, which is the normal case here,
    // so only bad() counts as a read error.
    if (in.bad()) {
        std::cerr << "quorvane: settings file " << file << " cannot be read; its values are empty\n";
        return std::nullopt;
    }
    return text;
}
}  // namespace

Settings loadSettings(const std::string& file) {
    Settings settings;
    if (file.empty()) {
        std::cerr << "quorvane: no settings file given; store links, review address and ad keys are empty\n";
        return settings;
    }
    const auto text = readSettingsFile(file);
    if (!text) return settings;
    INIReader reader(text->data(), text->size());
    if (reader.ParseError() < 0) {
        std::cerr << "quorvane: settings file " << file << " cannot be read; its values are empty\n";
        return settings;
    }
    // A positive result is the number of the first faulty line. It does not end the load: the keys
    // that were parsed are still copied below.
    if (reader.ParseError() > 0)
        std::cerr << "quorvane: settings file " << file << " has an error on line " << reader.ParseError()
                  << "; keys after it may be missing\n";
    for (const auto& field : kFields) {
        // Asked separately because Get with its default could not tell an absent key from an empty
        // one. Skipping leaves the member empty, as constructed.
        if (!reader.HasValue(field.section, field.name)) {
            std::cerr << "quorvane: settings file " << file << " has no " << field.section << "."
                      << field.name << "; it is empty\n";
            continue;
        }
        settings.*field.member = reader.Get(field.section, field.name, "");
    }
    return settings;
}
