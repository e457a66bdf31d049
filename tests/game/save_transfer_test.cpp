// Tests of the saved game's document: what an export writes and which values an import accepts,
// by the load's own range rules.

#include "app/save_transfer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/store.hpp"
#include "support/returning_player.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace save_transfer_test {

using save_transfer::checkDocument;
using save_transfer::exportDocument;

// Plays the export and the import check of a saved game against each other. exportDocument turns a
// store into JSON text, and checkDocument turns such text into either an error or values by key.
// Round trips start from a filled store, while the refusals come from a table of entries that
// documentWith wraps in a valid header. The export takes its time as an argument, so whole texts
// can be compared; kNow is 2023-11-14T22:13:20Z.
constexpr std::int64_t kNow = 1'700'000'000;

// The entries are pasted in as raw text, not built by a JSON library, so a case can hold repeated
// keys or a number too large for 64 signed bits exactly as written.
std::string documentWith(const std::string& entries) {
    std::string text = R"({"game": "quorvane", "version": 1, "exported": "2023-11-14T22:13:20Z", "keys": [)";
    text += entries;
    text += "]}";
    return text;
}

TEST(SaveTransfer, AnExportReadsBackToTheSameStoreAndTheSameDocument) {
    engine::Store store;
    support::writeReturningPlayer(store, 3, kNow);
    // Too large for 32 bits and for a float's precision, so a narrower type anywhere on the way
    // would change it.
    store.setDouble("key_goald", 123'456'789'012.0);
    // The lord is stored along with the health because it sets the health's limit: a document
    // without this key allows no more than 1000000.
    store.setInteger("key_maou_kbn", 4);
    store.setDouble("key_maou_hp", 4'000'000'000.0);
    store.setFloat("key_all_seisan", 12.3f);
    store.setInteger("key_time_attack_best", 5400);

    const std::string text = exportDocument(store, kNow);
    EXPECT_NE(text.find("\"exported\": \"2023-11-14T22:13:20Z\""), std::string::npos) << text;
    // The newlines on both sides show that the entry has a line to itself, and the .0 keeps a
    // whole real number recognisable as a real.
    EXPECT_NE(text.find("\n    {\"key\":\"key_goald\",\"type\":\"real\",\"value\":123456789012.0},\n"),
              std::string::npos)
        << "one key a line";
    const auto checked = checkDocument(text);
    ASSERT_EQ(checked.error, "");
    // Compares the stored types as well as the numbers, since each value is held as either an
    // integer or a double.
    EXPECT_EQ(checked.values, store.values());

    engine::Store back;
    // Each value goes back through the setter of its own type. Writing an integer with setDouble
    // would store a real where the first store had an integer.
    for (const auto& [key, value] : checked.values) {
        if (const auto* i = std::get_if<std::int64_t>(&value))
            back.setInteger(key, *i);
        else
            back.setDouble(key, std::get<double>(value));
    }
    // Equal texts mean that the order of the keys, their types and the digits all survived the
    // round trip.
    EXPECT_EQ(exportDocument(back, kNow), text);
}

// What the load would correct goes out corrected, and a key the game does not know stays out:
// every export can be imported.
TEST(SaveTransfer, AnExportCarriesWhatTheLoadKeepsAndOnlyKeysTheGameKnows) {
    engine::Store store;
    store.setInteger("key_seisan_lv_0", 500);
    store.setDouble("key_hit_lv_2", 7.0);  // an integer key stored as a real, by hand
    store.setInteger("key_custom", 1);
    // Only the export runs inside the capture, so the messages checked below are its own.
    testing::internal::CaptureStderr();
    const std::string text = exportDocument(store, kNow);
    const std::string err = testing::internal::GetCapturedStderr();

    // The level of 500 goes out as 100, the highest allowed, and the real 7.0 as the integer 7.
    // The message on standard error quotes the value as it was stored, 500.
    EXPECT_NE(text.find(R"({"key":"key_seisan_lv_0","type":"integer","value":100})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"key":"key_hit_lv_2","type":"integer","value":7})"), std::string::npos) << text;
    EXPECT_EQ(text.find("key_custom"), std::string::npos);
    EXPECT_NE(err.find("key_seisan_lv_0 = 500"), std::string::npos) << err;
    EXPECT_NE(err.find("\"key_custom\""), std::string::npos) << err;
    EXPECT_EQ(checkDocument(text).error, "");
}

// One document's entries and the exact message they must give. The message is compared whole, so a
// change of wording in checkDocument has to be made here too.
struct ValueCase {
    const char* entries;
    const char* error;  // "" when the document is accepted
};

class SaveTransferValues : public testing::TestWithParam<ValueCase> {};

TEST_P(SaveTransferValues, AreAcceptedExactlyWithinTheLoadsRanges) {
    const auto checked = checkDocument(documentWith(GetParam().entries));
    EXPECT_EQ(checked.error, GetParam().error);
    // A refusal hands over no values, even when an earlier entry was good, as with key_init_kbn
    // before the unknown key. An import can then not apply half a document.
    if (!checked.error.empty()) {
        EXPECT_TRUE(checked.values.empty());
    }
}

// Limits are tried from both sides where it matters: level 100 passes and 101 does not. The health
// of 9999999 stands before its lord, so its limit can be settled only once all entries are read. A
// real key takes a number written without a decimal point, but an integer key refuses the type
// real even for 1. 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTransferValues,
    testing::Values(
        ValueCase{R"({"key":"key_seisan_lv_0","type":"integer","value":100})", ""},
        ValueCase{R"({"key":"key_seisan_lv_0","type":"integer","value":101})",
                  "key_seisan_lv_0 = 101 is out of range (the game would read it as 100)"},
        ValueCase{R"({"key":"key_show_enemy_kbn_3","type":"integer","value":-2})",
                  "key_show_enemy_kbn_3 = -2 is out of range (the game would read it as -1)"},
        ValueCase{R"({"key":"key_init_kbn","type":"integer","value":2})",
                  "key_init_kbn = 2 is out of range (the game would read it as 1)"},
        // The demon lord's health is bounded by the lord the same file names, wherever it stands.
        ValueCase{R"({"key":"key_maou_hp","type":"real","value":9999999.0},
                     {"key":"key_maou_kbn","type":"integer","value":1})",
                  ""},
        ValueCase{R"({"key":"key_maou_hp","type":"real","value":1000001.0})",
                  "key_maou_hp = 1000001.0 is out of range (the game would read it as 1000000.0)"},
        ValueCase{R"({"key":"key_goald","type":"real","value":-1})",
                  "key_goald = -1 is out of range (the game would read it as 0.0)"},
        ValueCase{R"({"key":"key_se_vol","type":"real","value":1.0})", ""},
        ValueCase{R"({"key":"key_se_vol","type":"real","value":1.5})",
                  "key_se_vol = 1.5 is out of range (the game would read it as 1.0)"},
        ValueCase{R"({"key":"key_end_time","type":"integer","value":253402300800})",
                  "key_end_time = 253402300800 is out of range (the game would read it as 253402300799)"},
        ValueCase{R"({"key":"key_ticket_cnt","type":"integer","value":18446744073709551615})",
                  "key_ticket_cnt = 18446744073709551615 is not a whole number of 64 bits"},
        ValueCase{R"({"key":"key_ticket_cnt","type":"integer","value":1.5})",
                  "key_ticket_cnt = 1.5 is not a whole number of 64 bits"},
        ValueCase{R"({"key":"key_ticket_cnt","type":"real","value":1})",
                  "key_ticket_cnt must be of type \"integer\""},
        ValueCase{R"({"key":"key_ticket_cnt","type":"integer","value":"1"})",
                  "key_ticket_cnt has no number for its value"},
        ValueCase{
            R"({"key":"key_ticket_cnt","type":"integer","value":1},{"key":"key_ticket_cnt","type":"integer","value":2})",
            "key_ticket_cnt appears more than once"},
        ValueCase{
            R"({"key":"key_init_kbn","type":"integer","value":1},{"key":"key_x'; DROP TABLE kv","type":"integer","value":1})",
            "\"key_x'; DROP TABLE kv\" is not a key of the saved game"},
        ValueCase{R"({"type":"integer","value":1})", "entry 1 of the keys has no \"key\""}));

// The checks run in a fixed order: JSON syntax, object, game, version, list of keys. Each document
// passes the earlier steps and fails at the next, the first by being cut off inside its list. The
// last three leave out the export time, and no message complains of it.
TEST(SaveTransfer, ADocumentOfAnotherShapeIsRefusedWhole) {
    EXPECT_EQ(checkDocument("{\"game\": \"quorvane\", \"version\": 1, \"keys\": [").error,
              "the file is not JSON");
    EXPECT_EQ(checkDocument("[1, 2]").error, "the file is not a JSON object");
    EXPECT_EQ(checkDocument(R"({"game": "other", "version": 1, "keys": []})").error,
              "the file is not a saved game of quorvane");
    EXPECT_EQ(checkDocument(R"({"game": "quorvane", "version": 2, "keys": []})").error,
              "format version 2 is not one this game reads (1)");
    EXPECT_EQ(checkDocument(R"({"game": "quorvane", "version": 1, "keys": {}})").error,
              "the file has no list of keys");
}

}  // namespace save_transfer_test
}  // namespace
