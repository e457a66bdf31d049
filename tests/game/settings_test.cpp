// Tests of reading the deployment settings, from the shipped file and from missing ones.

#include "services/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/scratch_dir.hpp"

namespace {

// Loads settings from the shipped file, a partial file and no file at all, and checks both the
// values and what is printed. loadSettings returns a Settings in each case and reports problems
// only on standard error, so every call runs inside a capture. The shipped file must load silently
// with each value in its expected shape, while a missing value must come back empty and be named
// in a message.
TEST(SettingsTest, TheShippedFileHoldsEveryValueInItsShape) {
    testing::internal::CaptureStderr();
    const Settings s = loadSettings(std::string(QUORVANE_SOURCE_DIR) + "/assets/settings.ini");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // regex_match has to cover the whole value, so a digit too many, a capital letter or a
    // trailing space fails, which a search would let through.
    const std::regex key("[0-9a-f]{40}");
    const std::regex spot("[0-9]{6}");
    const std::regex link("https://[^ ]+");
    for (const auto* k :
         {&s.bannerApiKey1, &s.bannerApiKey2, &s.interstitialApiKey1, &s.interstitialApiKey2, &s.mediaKey})
        EXPECT_TRUE(std::regex_match(*k, key)) << *k;
    for (const auto* k : {&s.bannerSpotId1, &s.bannerSpotId2, &s.interstitialSpotId1, &s.interstitialSpotId2})
        EXPECT_TRUE(std::regex_match(*k, spot)) << *k;
    for (const auto* k : {&s.iosStoreLink, &s.androidStoreLink, &s.reviewUrl})
        EXPECT_TRUE(std::regex_match(*k, link)) << *k;
}

TEST(SettingsTest, MissingFileOrKeysGiveEmptyValuesAndAMessage) {
    support::ScratchDir dir;
    {
        std::ofstream out(dir.file("partial.ini"));
        out << "[share]\nios_store_link = https://x.example/ios\n[banner]\nspot_id_1 = 123456\n";
    }
    testing::internal::CaptureStderr();
    const Settings partial = loadSettings(dir.file("partial.ini"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(partial.iosStoreLink, "https://x.example/ios");
    EXPECT_EQ(partial.bannerSpotId1, "123456");
    EXPECT_EQ(partial.mediaKey, "");
    EXPECT_EQ(partial.reviewUrl, "");
    // A missing value is named as section.key, which tells the reader where in the file to add it.
    EXPECT_NE(err.find("appc.media_key"), std::string::npos) << err;
    EXPECT_NE(err.find("review.url"), std::string::npos) << err;
    EXPECT_EQ(err.find("ios_store_link"), std::string::npos) << "a present key is not reported";

    // An empty path is treated like a file that does not exist: a message and empty values.
    for (const std::string& file : {dir.file("absent.ini"), std::string()}) {
        // GoogleTest allows one capture of standard error at a time, so each pass must end its own
        // before the next begins.
        testing::internal::CaptureStderr();
        const Settings none = loadSettings(file);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(none.bannerApiKey1, "");
        EXPECT_EQ(none.iosStoreLink, "");
    }
}

}  // namespace
