// The export of a store holding what no game wrote: keys that are not UTF-8 text.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/save_transfer.hpp"
#include "engine/store.hpp"
#include "support/returning_player.hpp"

namespace {
namespace save_transfer_odd_store_test {

constexpr std::int64_t kNow = 1'700'000'000;

// The store takes a key of any bytes; such a key is unknown to the game, left out with a line
// on standard error, and the rest is exported as ever.
TEST(SaveTransferOddStore, AKeyThatIsNotUtf8IsLeftOutAndNamedReadably) {
    engine::Store plain, odd;
    support::writeReturningPlayer(plain, 2, kNow);
    support::writeReturningPlayer(odd, 2, kNow);
    for (const char* key : {"\xff"
                            "A",
                            "key_goald\xc3", "\xed\xa0\x80"})
        odd.setInteger(key, 1);

    testing::internal::CaptureStderr();
    std::string text;
    EXPECT_NO_THROW(text = save_transfer::exportDocument(odd, kNow));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, save_transfer::exportDocument(plain, kNow));
    EXPECT_EQ(save_transfer::checkDocument(text).error, "");
    EXPECT_NE(err.find("left out 3 stored key(s)"), std::string::npos) << err;
    EXPECT_NE(err.find("\"\xef\xbf\xbd"
                       "A\""),
              std::string::npos)
        << err;
}

}  // namespace save_transfer_odd_store_test
}  // namespace
