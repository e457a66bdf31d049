// Tests of the kit calls: recorded in order, credentials masked.

#include "services/kit_call.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "services/appc_cloud_plugin.hpp"
#include "services/nend_interstitial_module.hpp"
#include "services/nend_module.hpp"

namespace {

// A key of up to four characters shows none of them, because a four-character prefix would give
// away all of "abcd". From five on, the first four stay and the rest becomes the ellipsis,
// whatever its length. An empty key stays empty, without an ellipsis.
TEST(KitCallTest, CredentialsNeverShowInFull) {
    struct Case {
        std::string key, shown;
    };
    const Case cases[] = {
        {"", ""},      {"abc", "…"},  // too short to show any of it
        {"abcd", "…"}, {"abcde", "abcd…"}, {"0123456789abcdef0123456789abcdef01234567", "0123…"},
    };
    for (const auto& c : cases) EXPECT_EQ(maskCredential(c.key), c.shown) << c.key;
}

TEST(KitCallTest, KitsRecordTheirCallsWithSpotIdsInClear) {
    // The kit functions take no engine argument, yet their records land here, so the engine has to
    // exist before the first call.
    engine::Engine eng;
    NendModule::createNADViewBottom("0123456789abcdef0123456789abcdef01234567", "418203");
    NendInterstitialModule::showNADInterstitialView();
    AppCCloudPlugin::Gamers::setLeaderBoard(1178, 61.7f);
    const auto calls = eng.calls().take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].to, "kit");
    EXPECT_EQ(calls[0].name, "createNADViewBottom");
    EXPECT_EQ(calls[0].args, nlohmann::json({"0123…", "418203"}));
    EXPECT_EQ(calls[1].name, "showNADInterstitialView");
    EXPECT_TRUE(calls[1].args.empty());
    // The f suffix matters: json holds the number as a double, and 61.7f widened is not equal to
    // 61.7.
    EXPECT_EQ(calls[2].args, nlohmann::json({1178, 61.7f}));
}

}  // namespace
