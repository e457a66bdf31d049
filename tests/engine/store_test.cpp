// Tests of the store: values, flushes, bad files moved aside, repair and durability under a kill.

#include "engine/store.hpp"

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace store_test {

namespace fs = std::filesystem;
using engine::Store;

// Reaches the file behind the store's back, as a player editing the save by hand would.
class RawDb {
  public:
    // sqlite3_open creates a database where there is none, which the tests that build a file from
    // nothing depend on.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    // Tests wrap this object in braces so that its connection is closed, and its locks are gone,
    // before the next step opens or copies the file.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would hold the same handle, and the two destructors would close it twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Takes several statements separated by semicolons, stops at the first that fails and returns
    // its code. Rows produced by the statements are dropped.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text ("" when there is none).
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        // The conditions run in order: the statement must compile, then yield a row, then hold a
        // value other than NULL. Failing at any of them leaves the result empty, so a wrong query
        // shows up as a mismatch with the expected text.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalizing a null statement does nothing, so this line also serves the case where the
        // preparation failed.
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Copies the file through a string stream. A missing or empty file gives an empty string, so tests
// that need real content check for it separately.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's contents. The temporary stream closes at the end of the statement, so a
// store opened next sees all of the bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares doubles by their bit pattern. With the == operator, -0.0 equals 0.0 and a lost sign
// would go unnoticed.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// ---- values ----

struct RoundTripCase {
    // Serves as the trace label and as the key the case sets. It is also spliced into a query
    // between single quotes, so it must not contain one itself.
    const char* name;
    // Setting and checking are separate functions because they run on different stores: the first
    // on the one that saves, the second on one opened later from the file.
    std::function<void(Store&)> set;
    std::function<void(const Store&)> check;
    const char* storedType;  // typeof(value) in the file
};

// The ends of the 64-bit range, used both as values to save and as the limits at which
// out-of-range numbers are clamped on reading.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

// Sets every case in one store and saves them together, so integers and reals share a single
// flush. A second store then reads them back, and a raw connection checks the SQL type each was
// stored with.
TEST(StoreValues, EveryTypeRoundTripsThroughTheFileExactly) {
    const std::vector<RoundTripCase> cases = {
        {"int_max", [](Store& s) { s.setInteger("int_max", kMax); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_max"), kMax); }, "integer"},
        {"int_min", [](Store& s) { s.setInteger("int_min", kMin); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_min"), kMin); }, "integer"},
        {"int_neg", [](Store& s) { s.setInteger("int_neg", -1); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_neg"), -1); }, "integer"},
        {"int_zero", [](Store& s) { s.setInteger("int_zero", 0); },
         [](const Store& s) {
             // getInteger also returns 0 for a missing key, so only has can show that a zero was
             // really stored.
             EXPECT_TRUE(s.has("int_zero"));
             EXPECT_EQ(s.getInteger("int_zero"), 0);
         },
         "integer"},
        {"float_tenth", [](Store& s) { s.setFloat("float_tenth", 0.1f); },
         [](const Store& s) { EXPECT_EQ(s.getFloat("float_tenth"), 0.1f); }, "real"},
        {"float_neg", [](Store& s) { s.setFloat("float_neg", -3.75f); },
         [](const Store& s) { EXPECT_EQ(s.getFloat("float_neg"), -3.75f); }, "real"},
        {"float_max", [](Store& s) { s.setFloat("float_max", FLT_MAX); },
         [](const Store& s) { EXPECT_EQ(s.getFloat("float_max"), FLT_MAX); }, "real"},
        {"float_tiny", [](Store& s) { s.setFloat("float_tiny", FLT_TRUE_MIN); },
         [](const Store& s) { EXPECT_EQ(s.getFloat("float_tiny"), FLT_TRUE_MIN); }, "real"},
        {"double_tenth", [](Store& s) { s.setDouble("double_tenth", 0.1); },
         [](const Store& s) { EXPECT_EQ(bits(s.getDouble("double_tenth")), bits(0.1)); }, "real"},
        {"double_neg_huge", [](Store& s) { s.setDouble("double_neg_huge", -1.2345678901234567e300); },
         [](const Store& s) { EXPECT_EQ(s.getDouble("double_neg_huge"), -1.2345678901234567e300); }, "real"},
        {"double_min", [](Store& s) { s.setDouble("double_min", DBL_MIN); },
         [](const Store& s) { EXPECT_EQ(s.getDouble("double_min"), DBL_MIN); }, "real"},
        {"double_neg_zero", [](Store& s) { s.setDouble("double_neg_zero", -0.0); },
         [](const Store& s) { EXPECT_EQ(bits(s.getDouble("double_neg_zero")), bits(-0.0)); }, "real"},
        {"double_inf", [](Store& s) { s.setDouble("double_inf", HUGE_VAL); },
         [](const Store& s) { EXPECT_EQ(s.getDouble("double_inf"), HUGE_VAL); }, "real"},
        // Integers are saved many to a statement, the rest one by one: both sides of that line.
        {"int_two_to_53", [](Store& s) { s.setInteger("int_two_to_53", std::int64_t{1} << 53); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_two_to_53"), std::int64_t{1} << 53); }, "integer"},
        {"int_past_two_to_53",
         [](Store& s) { s.setInteger("int_past_two_to_53", (std::int64_t{1} << 53) + 1); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_past_two_to_53"), (std::int64_t{1} << 53) + 1); },
         "integer"},
        {"int_quote\"and\\slash", [](Store& s) { s.setInteger("int_quote\"and\\slash", 7); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_quote\"and\\slash"), 7); }, "integer"},
        {"int_\xc3\xa9t\xc3\xa9", [](Store& s) { s.setInteger("int_\xc3\xa9t\xc3\xa9", -8); },
         [](const Store& s) { EXPECT_EQ(s.getInteger("int_\xc3\xa9t\xc3\xa9"), -8); }, "integer"},
    };

    support::ScratchDir dir;
    {
        // The braces close this store before the next one opens, so the values checked below come
        // from the file and not from memory.
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        for (const auto& c : cases) c.set(store);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.pendingCount(), 0u);
    }
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.movedAside(), "");
    RawDb raw(dir.file("save.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(reopened);
        // The type is checked apart from the value because the getters convert: an integer saved
        // as a real could still read back equal.
        EXPECT_EQ(raw.text(std::string("SELECT typeof(value) FROM kv WHERE key='") + c.name + "'"),
                  c.storedType);
    }
}

TEST(StoreValues, MissingKeysReadAsZero) {
    support::ScratchDir dir;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    // One real key is saved first, so the final count of one shows that none of the lookups below
    // added an entry.
    store.setInteger("present", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.has("absent"));
    EXPECT_EQ(store.getInteger("absent"), 0);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getDouble("absent"), 0.0);
    // The empty string is looked up like any other absent key and gives 0.
    EXPECT_EQ(store.getInteger(""), 0);
    // Reading must not create the key.
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(store.values().size(), 1u);
}

// Hand-edited files: each row as SQL, read back through each getter.
struct HandEditCase {
    // An SQL literal put unchanged into the INSERT, so the quotes decide whether SQLite stores
    // text, a number or a blob.
    const char* sql;
    // The fraction is cut towards zero, so -3.9 gives -3, and a number beyond the range is held at
    // its end, so 1e300 gives kMax.
    std::int64_t asInteger;
    double asDouble;
    bool kept;  // read into the store at all
};

// Row i gets the key k followed by i. Text that is wholly a number counts as one, so '17' reads as
// 17, while k7 ('12abc') and k8 (a blob) are left out and named in the message.
TEST(StoreValues, HandEditedValuesReadAsTheNearestNumberWithoutCrashing) {
    const std::vector<HandEditCase> cases = {
        {"3.9", 3, 3.9, true},          {"-3.9", -3, -3.9, true},   {"1e300", kMax, 1e300, true},
        {"-1e300", kMin, -1e300, true}, {"42", 42, 42.0, true},     {"'17'", 17, 17.0, true},
        {"'2.5'", 2, 2.5, true},        {"'12abc'", 0, 0.0, false}, {"X'00ff'", 0, 0.0, false},
    };
    support::ScratchDir dir;
    {
        // Opening and closing a store creates the table with our schema, which the raw inserts
        // below need.
        Store create;
        ASSERT_TRUE(create.open(dir.path()));
    }
    {
        RawDb raw(dir.file("save.db"));
        for (std::size_t i = 0; i < cases.size(); ++i)
            ASSERT_EQ(raw.exec("INSERT INTO kv VALUES('k" + std::to_string(i) + "', " + cases[i].sql + ")"),
                      SQLITE_OK);
    }
    // Covers only the open, since that is when rows are read and the unusable ones reported.
    testing::internal::CaptureStderr();
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.movedAside(), "") << "a hand-edited value is no reason to throw the save away";
    EXPECT_NE(err.find("not numbers"), std::string::npos) << err;
    EXPECT_NE(err.find("k7, k8"), std::string::npos) << "the line names the keys: " << err;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(cases[i].sql);
        EXPECT_EQ(store.has(key), cases[i].kept);
        EXPECT_EQ(store.getInteger(key), cases[i].asInteger);
        EXPECT_EQ(store.getDouble(key), cases[i].asDouble);
    }
    // k2 holds 1e300, far above the largest float, so narrowing it gives infinity. The double
    // getter still returns the exact value.
    EXPECT_EQ(store.getFloat("k2"), std::numeric_limits<float>::infinity());

    // Saving other keys leaves the rows the store could not read where they were.
    store.setInteger("other", 1);
    // Only the key just set is pending. A flush that rewrote the table from memory would lose k7,
    // which the store never loaded.
    ASSERT_TRUE(store.flush());
    RawDb raw(dir.file("save.db"));
    EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='k7'"), "12abc");
}

// A key is all of its bytes: one with a NUL inside is another key, not the one before the NUL.
TEST(StoreValues, AKeyWithANulInsideNeverStandsInForAnother) {
    support::ScratchDir dir;
    {
        Store create;
        ASSERT_TRUE(create.open(dir.path()));
        create.setInteger("key_goald", 5);
        ASSERT_TRUE(create.flush());
    }
    {
        RawDb raw(dir.file("save.db"));
        // The hex gives the key's eleven bytes: key_goald, a NUL and a z. The cast makes them
        // text, as the NUL cannot be written directly in an SQL string passed as a C string.
        ASSERT_EQ(raw.exec("INSERT INTO kv VALUES(CAST(X'6b65795f676f616c64007a' AS TEXT), 999)"), SQLITE_OK);
    }
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInteger("key_goald"), 5);
    // The length is given explicitly, because the string constructor that takes only a pointer
    // would stop at the NUL and look up the other key.
    EXPECT_EQ(store.getInteger(std::string("key_goald\0z", 11)), 999);
}

// SQLite turns a NaN into NULL, which the NOT NULL value column rejects. Once pending, such a
// value would make the whole flush fail, so it has to be refused when it is set.
TEST(StoreValues, NotANumberIsRefusedSoLaterSavesStillWork) {
    support::ScratchDir dir;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    // Good values go in first, so the test can see that a refused NaN leaves the earlier value in
    // place and does not clear it.
    store.setDouble("d", 1.5);
    store.setFloat("f", 2.5f);
    testing::internal::CaptureStderr();
    store.setDouble("d", std::nan(""));
    store.setFloat("f", std::nanf(""));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    store.setInteger("i", 7);
    // All three keys are pending here, and the flush succeeds only if neither NaN was taken in.
    ASSERT_TRUE(store.flush());
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getDouble("d"), 1.5);
    EXPECT_EQ(reopened.getFloat("f"), 2.5f);
    EXPECT_EQ(reopened.getInteger("i"), 7);
}

// ---- flushing ----

TEST(StoreFlush, WritesOnlyTheKeysThatChanged) {
    support::ScratchDir dir;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setInteger("a", 1);
    store.setInteger("b", 2);
    store.setDouble("c", 3.0);
    ASSERT_TRUE(store.flush());

    // Changed behind the store's back: a rewrite of these keys would put the old values back.
    {
        // The file now differs from what the store remembers. The value 99 acts as a marker: it
        // survives only where the next flush does not write.
        RawDb raw(dir.file("save.db"));
        ASSERT_EQ(raw.exec("UPDATE kv SET value = 99 WHERE key IN ('b', 'c')"), SQLITE_OK);
    }
    store.setInteger("a", 5);
    store.setInteger("b", 2);  // same value: not a change
    store.setInteger("c", 3);  // same number, other type: a change
    // The pending keys are a and c. For b the store compares with its own value, 2, and sees no
    // change, although the file holds 99.
    EXPECT_EQ(store.pendingCount(), 2u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.pendingCount(), 0u);

    RawDb raw(dir.file("save.db"));
    EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='a'"), "5");
    // Still the marker, which shows that b was not written along with the others.
    EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='b'"), "99");
    // Type and value are read together, so a 3 stored as a real, which would read as real:3.0,
    // would not pass.
    EXPECT_EQ(raw.text("SELECT typeof(value) || ':' || value FROM kv WHERE key='c'"), "integer:3");
}

// A save that changes most of the record updates it in one pass over the table, a smaller one key
// by key, and one that changes nearly all of it passes every row: on each side of those lines a save
// writes its changed keys, inserts the keys the file lacks (new ones, and one deleted behind the
// store's back), and leaves every other row alone.
TEST(StoreFlush, LargeAndSmallSavesWriteExactlyTheChangedKeys) {
    constexpr int kKeys = 40;
    // With the new key, 9 changes are the most saved key by key, 10 the fewest saved in one pass,
    // 33 the most that pass only the changed rows, 34 the fewest that pass every row.
    for (const int changed : {1, 9, 10, 33, 34, 39}) {
        SCOPED_TRACE(testing::Message() << changed << " of " << kKeys << " keys changed");
        support::ScratchDir dir;
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        for (int i = 0; i < kKeys; ++i) store.setInteger("k" + std::to_string(i), i);
        ASSERT_TRUE(store.flush());
        {
            RawDb raw(dir.file("save.db"));
            // k0 and k39 receive a marker that only a needless write would remove. k1 is deleted
            // although the store believes it is there, so an update alone would find no row for
            // it.
            ASSERT_EQ(raw.exec("UPDATE kv SET value = -1 WHERE key IN ('k0', 'k39');"
                               "DELETE FROM kv WHERE key = 'k1'"),
                      SQLITE_OK);
        }
        // The first `changed` keys change, the odd ones to reals; and one key is new.
        for (int i = 1; i <= changed; ++i) {
            // Odd keys become reals and even ones integers, so each larger save mixes both kinds:
            // k3 becomes 3.5 and k4 becomes 104. With one change only k1 is altered, to 1.5.
            if (i % 2 == 1)
                store.setDouble("k" + std::to_string(i), i + 0.5);
            else
                store.setInteger("k" + std::to_string(i), 100 + i);
        }
        store.setInteger("new", 7);
        ASSERT_TRUE(store.flush());

        RawDb raw(dir.file("save.db"));
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "k" + std::to_string(i);
            // Works out the row each key must hold: keys from 1 to the changed count have the new
            // value, the others still have their own index.
            std::string expected = i > 0 && i <= changed ? (i % 2 == 1 ? "real:" + std::to_string(i) + ".5"
                                                                       : "integer:" + std::to_string(100 + i))
                                                         : "integer:" + std::to_string(i);
            // The save never sets k0, so its -1 stays in every case. k39 keeps its -1 too, except
            // when 39 keys change and it becomes 39.5.
            if (i == 0 || (i == 39 && changed < 39)) expected = "integer:-1";  // the hand edit stays
            EXPECT_EQ(raw.text("SELECT typeof(value) || ':' || value FROM kv WHERE key='" + key + "'"),
                      expected)
                << key;
        }
        EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='new'"), "7");
        // Forty keys and the new one make 41, so k1 has been inserted again and no key has a
        // second row.
        EXPECT_EQ(raw.text("SELECT count(*) FROM kv"), std::to_string(kKeys + 1));
        // Looks at the key index as well as the rows, so an entry lost or left over by one of the
        // ways of saving would show here.
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
}

// The game sets its keys in the same order at every save, and a set expects the key that followed
// the last one before; any other order, with new keys among them, changes exactly the keys set.
TEST(StoreFlush, KeysSetInAnyOrderChangeExactlyThemselves) {
    support::ScratchDir dir;
    const auto key = [](int i) { return "k" + std::to_string(i); };
    {
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        for (int i = 0; i < 10; ++i) store.setInteger(key(i), i);
        ASSERT_TRUE(store.flush());
        // The same keys, values and order as before: every set finds an equal value, so nothing
        // becomes pending.
        for (int i = 0; i < 10; ++i) store.setInteger(key(i), i);
        EXPECT_EQ(store.pendingCount(), 0u);
        // Runs backwards, puts a new key in between k5's place and k4, and leaves k5 out. A set
        // that trusted the expected order without comparing keys would change a neighbour instead.
        for (int i = 9; i >= 0; --i) {
            if (i == 4) store.setInteger("new", 44);
            if (i != 5) store.setInteger(key(i), 10 + i);
        }
        // Nine of the ten old keys changed and one key is new, which makes ten.
        EXPECT_EQ(store.pendingCount(), 10u);
        ASSERT_TRUE(store.flush());
        // Sets every key to what it already holds, except k3, which goes from 13 to 0. Only that
        // one may become pending, though the order has changed once more.
        for (int i = 0; i < 10; ++i) store.setInteger(key(i), i == 3 ? 0 : (i == 5 ? 5 : 10 + i));
        EXPECT_EQ(store.pendingCount(), 1u);
        ASSERT_TRUE(store.flush());
    }
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reopened.getInteger(key(i)), i == 3 ? 0 : (i == 5 ? 5 : 10 + i)) << i;
    EXPECT_EQ(reopened.getInteger("new"), 44);
    // The ten numbered keys and the new one.
    EXPECT_EQ(reopened.values().size(), 11u);
}

// A pass over the table expects the rows in the order the last pass met them; another connection
// may rewrite the table in another order in between, with rows of its own among ours.
TEST(StoreFlush, AOnePassSaveFollowsRowsThatAnotherConnectionReordered) {
    constexpr int kKeys = 40;
    support::ScratchDir dir;
    // Sets every key, or every second one when the step is 2, to the offset plus its index, and
    // saves. A step of 2 changes the 20 even keys.
    const auto saveAll = [&](Store& store, int offset, int every) {
        for (int i = 0; i < kKeys; i += every) store.setInteger("k" + std::to_string(i), offset + i);
        ASSERT_TRUE(store.flush());
    };
    // Checks every row through a separate raw connection, so the result does not rest on what the
    // store has in memory.
    const auto expectRows = [&](const std::function<int(int)>& value) {
        RawDb raw(dir.file("save.db"));
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='k" + std::to_string(i) + "'"),
                      std::to_string(value(i)))
                << i;
        // This key has the same bytes as the text key k5 but is a blob, so SQLite holds it as a
        // different key. A pass that compared bytes alone would overwrite its -5.
        EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key=CAST('k5' AS BLOB)"), "-5");
        EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='theirs'"), "-1");
        // The 40 keys of the store and the two rows added by the other connection.
        EXPECT_EQ(raw.text("SELECT count(*) FROM kv"), std::to_string(kKeys + 2));
    };
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    saveAll(store, 0, 1);
    // The second save changes all 40 existing rows, so the store has made a pass over the table
    // before the order is altered.
    saveAll(store, 100, 1);
    {
        RawDb raw(dir.file("save.db"));
        // Deletes all rows and inserts them again in another order. The blob comes first, then the
        // keys above k2 descending, then the foreign row, then the rest descending. Keys compare
        // as text, so k10 to k19 fall in the last group, below k2.
        ASSERT_EQ(raw.exec("CREATE TEMP TABLE old AS SELECT key, value FROM kv;"
                           "DELETE FROM kv;"
                           "INSERT INTO kv VALUES(CAST('k5' AS BLOB), -5);"
                           "INSERT INTO kv SELECT key, value FROM old WHERE key > 'k2' ORDER BY key DESC;"
                           "INSERT INTO kv VALUES('theirs', -1);"
                           "INSERT INTO kv SELECT key, value FROM old WHERE key <= 'k2' ORDER BY key DESC;"),
                  SQLITE_OK);
    }
    // Every key, then half of them: the pass over every row and the one over the changed rows.
    saveAll(store, 200, 1);
    expectRows([](int i) { return 200 + i; });
    // Only the even keys change, to 300 plus their index. The odd ones must keep the 200 series
    // from the save before.
    saveAll(store, 300, 2);
    expectRows([](int i) { return (i % 2 == 0 ? 300 : 200) + i; });
    // A store that has made no pass yet meets a row it has no key for first.
    Store fresh;
    // This store reads the altered table at open, and the first row its pass meets is the blob
    // key, which belongs to none of its own keys.
    ASSERT_TRUE(fresh.open(dir.path()));
    saveAll(fresh, 400, 1);
    expectRows([](int i) { return 400 + i; });
}

TEST(StoreFlush, AFailedFlushKeepsEveryValuePendingForTheNextOne) {
    support::ScratchDir dir;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    // Saved before the lock is taken, so the test can also show that the failed flush did no harm
    // to what was already in the file.
    store.setInteger("kept", 1);
    ASSERT_TRUE(store.flush());
    store.setInteger("a", 10);
    store.setDouble("b", 0.5);

    {
        RawDb locker(dir.file("save.db"));
        // Holds the write lock from a second connection, so the store's flush cannot begin its own
        // write and must report failure.
        ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.flush());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        // Both keys are still pending and readable, so the caller can simply flush again later.
        EXPECT_EQ(store.pendingCount(), 2u);
        EXPECT_EQ(store.getInteger("a"), 10);
        // Releases the lock before the retry below, which must succeed.
        locker.exec("ROLLBACK");
    }
    // Nothing is set again before this call, so the values it writes can only be those the failed
    // flush kept.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.pendingCount(), 0u);

    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInteger("kept"), 1);
    EXPECT_EQ(reopened.getInteger("a"), 10);
    EXPECT_EQ(reopened.getDouble("b"), 0.5);
}

TEST(StoreFlush, LeavingWithoutAFlushSavesNothing) {
    support::ScratchDir dir;
    {
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setInteger("saved", 1);
        ASSERT_TRUE(store.flush());
        // One new key and one change to a saved key, neither flushed. The store closes at the
        // brace, and its closing must not save them.
        store.setInteger("unsaved", 2);
        store.setInteger("saved", 3);
    }
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInteger("saved"), 1);
    EXPECT_FALSE(reopened.has("unsaved"));
}

// ---- opening ----

TEST(StoreOpen, CreatesTheDataFolderAndAnEmptyStoreOfOurSchema) {
    support::ScratchDir dir;
    // No part of this nested path exists yet, so the open has to create each folder on the way.
    const std::string data = dir.file("deep/er/data");
    Store store;
    ASSERT_TRUE(store.open(data));
    EXPECT_EQ(store.path(), data + "/save.db");
    EXPECT_TRUE(fs::is_regular_file(data + "/save.db"));
    EXPECT_TRUE(store.values().empty());
    RawDb raw(data + "/save.db");
    // Compared as text, so any change to the schema, even in its spacing, has to be made here too.
    EXPECT_EQ(raw.text("SELECT sql FROM sqlite_master WHERE name='kv'"),
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
}

TEST(StoreOpen, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    support::ScratchDir dir;
    // A plain file stands where a folder is needed, so the folder cannot be created whatever
    // rights the tests run with.
    writeBytes(dir.file("plain-file"), "x");
    Store store;
    testing::internal::CaptureStderr();
    // False reports that nothing will reach the disk, yet the store stays usable. The calls below
    // set, flush and read as usual.
    EXPECT_FALSE(store.open(dir.file("plain-file/data")));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    store.setInteger("a", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInteger("a"), 4);
    EXPECT_EQ(readBytes(dir.file("plain-file")), "x");
}

// Saves go through the write-ahead log; the last connection to close folds it into the file.
TEST(StoreOpen, SavesGoThroughTheLogWhichTheLastCloseFoldsIntoTheFile) {
    support::ScratchDir dir, copy;
    {
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setInteger("a", 1);
        store.setDouble("b", 0.25);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(fs::exists(dir.file("save.db-wal")));
        // Declared after the store, so it is closed first at the brace. The store is then the last
        // connection, the one whose close folds the log into the file.
        RawDb raw(dir.file("save.db"));
        EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='a'"), "1") << "another connection reads the log";
    }
    // Both neighbours of the file must be gone, since a log left behind would mean the file alone
    // might not hold the last save.
    EXPECT_FALSE(fs::exists(dir.file("save.db-wal")));
    EXPECT_FALSE(fs::exists(dir.file("save.db-shm")));
    // Only save.db is copied, so the values read from the copy must have reached the file itself.
    fs::copy_file(dir.file("save.db"), copy.file("save.db"));
    Store alone;
    ASSERT_TRUE(alone.open(copy.path()));
    EXPECT_EQ(alone.getInteger("a"), 1);
    EXPECT_EQ(alone.getDouble("b"), 0.25);
}

// A store written by the rollback journal, as every save before the log was, with the empty
// journal its truncating saves left beside it: it loads as it is, and its next save moves it to the log.
TEST(StoreOpen, AStoreOfTheRollbackJournalLoadsUnchangedAndItsNextSaveUsesTheLog) {
    support::ScratchDir dir;
    {
        RawDb raw(dir.file("save.db"));
        // In TRUNCATE mode SQLite ends a transaction by cutting the journal to zero length and
        // leaving it in place, which gives the leftover file checked below.
        ASSERT_EQ(raw.exec("PRAGMA journal_mode=TRUNCATE;"
                           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                           "INSERT INTO kv VALUES('key_goald', 5000.5), ('key_maou_kbn', 3)"),
                  SQLITE_OK);
    }
    ASSERT_TRUE(fs::exists(dir.file("save.db-journal")));
    ASSERT_EQ(fs::file_size(dir.file("save.db-journal")), 0u);

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    // Loading such a store is an ordinary open: no message and nothing moved aside.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.movedAside(), "");
    const std::map<std::string, Store::Value> expected = {{"key_goald", 5000.5},
                                                          {"key_maou_kbn", std::int64_t{3}}};
    EXPECT_EQ(store.values(), expected);
    // Only this key changes; the other is read back raw at the end to show that the switch to the
    // log kept it.
    store.setInteger("key_maou_kbn", 4);
    ASSERT_TRUE(store.flush());
    RawDb raw(dir.file("save.db"));
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='key_maou_kbn'"), "4");
    EXPECT_EQ(raw.text("SELECT value FROM kv WHERE key='key_goald'"), "5000.5");
}

// ---- files that are not our store ----

struct BadFileCase {
    const char* name;
    // The helpers work in subfolders or under other names, so the test's own folder has no save.db
    // until the returned bytes are written there.
    std::function<std::string(const support::ScratchDir&)> make;  // returns the bytes of the bad save.db
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// The 2000 rows with long names make the table and its key index span many pages, which leaves
// room to cut or overwrite part of the file. The store closes before the read, so its log is
// already folded in.
std::string realDatabaseBytes(const support::ScratchDir& dir) {
    const std::string scratch = dir.file("scratch");
    {
        Store store;
        EXPECT_TRUE(store.open(scratch));
        for (int i = 0; i < 2000; ++i) store.setInteger("key_with_a_long_name_" + std::to_string(i), i);
        EXPECT_TRUE(store.flush());
    }
    return readBytes(scratch + "/save.db");
}

// Every row reads back, but the key index is damaged: later saves would fail on it.
std::string damagedIndexBytes(const support::ScratchDir& dir) {
    std::string bytes = realDatabaseBytes(dir);
    int rootPage = 0, pageSize = 0;
    {
        RawDb raw(dir.file("scratch/save.db"));
        // The only index in the file is the one SQLite makes for the text primary key. Its root
        // page is asked for, not assumed, since its number depends on how the file was built.
        rootPage = std::stoi(raw.text("SELECT rootpage FROM sqlite_master WHERE type='index'"));
        pageSize = std::stoi(raw.text("PRAGMA page_size"));
    }
    // SQLite numbers its pages from one, so page n starts at (n - 1) times the page size: page 3
    // of 4096 bytes starts at 8192.
    const std::size_t at = static_cast<std::size_t>(rootPage - 1) * static_cast<std::size_t>(pageSize);
    EXPECT_LT(at + static_cast<std::size_t>(pageSize), bytes.size());
    // Overwrites exactly one page, the root through which every lookup by key goes. The table's
    // own pages are untouched.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), pageSize, '\xff');
    return bytes;
}

// Builds a database from the given SQL and returns its bytes. The connection closes at the inner
// brace, before the file is read, and a statement that fails is reported here and not as a
// puzzling result later.
std::string databaseWith(const support::ScratchDir& dir, const std::string& sql) {
    const std::string file = dir.file("scratch.db");
    {
        RawDb raw(file);
        EXPECT_EQ(raw.exec(sql), SQLITE_OK);
    }
    return readBytes(file);
}

class StoreBadFile : public testing::TestWithParam<BadFileCase> {};

// Whatever the file holds, the open must succeed with an empty store, keep the old bytes under
// another name and say so in one line. A save and a second open then show that the new store
// lasts.
TEST_P(StoreBadFile, IsMovedAsideKeptWholeAndTheGameStartsNew) {
    support::ScratchDir dir;
    const std::string bytes = GetParam().make(dir);
    // SQLite takes an empty file for a new database, so a helper that returned nothing would leave
    // the test without a bad file.
    ASSERT_FALSE(bytes.empty());
    writeBytes(dir.file("save.db"), bytes);

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();

    // The name is save.db.corrupt- with eight digits, a dash and six digits, and optionally a
    // further number.
    const std::regex name(R"(.*/save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    EXPECT_TRUE(std::regex_match(store.movedAside(), name)) << store.movedAside();
    // The file stays in the data folder, beside the new store, where a player can find it.
    EXPECT_EQ(fs::path(store.movedAside()).parent_path(), fs::path(dir.path()));
    EXPECT_EQ(readBytes(store.movedAside()), bytes) << "the old save must be kept byte for byte";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(store.movedAside()), std::string::npos) << err;
    EXPECT_TRUE(store.values().empty());

    store.setInteger("key_init_kbn", 1);
    ASSERT_TRUE(store.flush());
    Store next;
    ASSERT_TRUE(next.open(dir.path()));
    EXPECT_EQ(next.movedAside(), "");
    EXPECT_EQ(next.getInteger("key_init_kbn"), 1);
    // The second open leaves the file set aside where it is.
    EXPECT_TRUE(fs::exists(store.movedAside()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBadFile,
    testing::Values(BadFileCase{"garbage",
                                [](const support::ScratchDir&) {
                                    // A fixed seed gives the same garbage in every run, so a
                                    // failure can be repeated.
                                    std::mt19937 gen(7);
                                    std::string bytes(8192, '\0');
                                    for (auto& b : bytes) b = static_cast<char>(gen());
                                    return bytes;
                                }},
                    BadFileCase{"truncated",
                                [](const support::ScratchDir& dir) {
                                    // Half of a real store still begins with a valid header, but
                                    // the pages in the second half are missing.
                                    const std::string whole = realDatabaseBytes(dir);
                                    return whole.substr(0, whole.size() / 2);
                                }},
                    BadFileCase{"damaged_index", damagedIndexBytes},
                    BadFileCase{"wrong_shape",
                                [](const support::ScratchDir& dir) {
                                    // The table has the right name but other columns, so checking
                                    // for the name alone would not be enough.
                                    return databaseWith(
                                        dir, "CREATE TABLE kv(a, b, c); INSERT INTO kv VALUES(1, 2, 3)");
                                }},
                    BadFileCase{
                        "no_kv_table",
                        [](const support::ScratchDir& dir) {
                            // A sound database of some other program. It must be moved aside whole
                            // and not have a kv table added to it.
                            return databaseWith(
                                dir, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('x', 1)");
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreBadFileNames, ASecondBadFileNeverReplacesTheFirst) {
    support::ScratchDir dir;
    std::vector<std::string> moved;
    // The two opens follow each other at once, so a name made only from a clock in whole seconds
    // could come out the same for both.
    for (const std::string bytes : {"first garbage, not a database", "second garbage, not a database"}) {
        // In the second round this overwrites the new store that the first open created in place
        // of the garbage.
        writeBytes(dir.file("save.db"), bytes);
        Store store;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.open(dir.path()));
        testing::internal::GetCapturedStderr();
        moved.push_back(store.movedAside());
    }
    // Fatal, since with equal names the two reads below would look at one file.
    ASSERT_NE(moved[0], moved[1]);
    EXPECT_EQ(readBytes(moved[0]), "first garbage, not a database");
    EXPECT_EQ(readBytes(moved[1]), "second garbage, not a database");
}

// A kill leaves the last saves in the log beside the file. When the file itself is found
// unreadable, its log and the log's index travel with it: played into the new store, the old
// log would put its pages over the new one.
TEST(StoreBadFileWithLog, TheLogTravelsWithTheFileAndNeverReachesTheNewStore) {
    support::ScratchDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit on every path. If it returned from here, it would carry
    // on as a second copy of the test program.
    if (child == 0) {
        Store store;
        if (!store.open(dir.path())) _exit(3);
        for (int i = 0; i < 30; ++i) store.setInteger("key_" + std::to_string(i), i);
        _exit(store.flush() ? 0 : 4);  // without closing, as a kill would
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 3 means the child could not open the store and 4 that its flush failed. In either
    // case there would be no log to test with.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(dir.file("save.db-wal")), 0u);
    // Read before the new store opens, as the log must later be found unchanged under its new
    // name.
    const std::string log = readBytes(dir.file("save.db-wal"));
    // Whether the index file is still there is recorded and not assumed; the check below asks only
    // that it was moved if it existed.
    const bool hadIndex = fs::exists(dir.file("save.db-shm"));
    const std::string garbage(8192, 'x');
    // Replaces the main file alone. The log left beside it still holds valid pages with the 30
    // saved keys.
    writeBytes(dir.file("save.db"), garbage);

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    testing::internal::GetCapturedStderr();
    ASSERT_NE(store.movedAside(), "");
    // The comparison is made inside EXPECT_TRUE, so a mismatch prints the message and not
    // thousands of raw bytes.
    EXPECT_TRUE(readBytes(store.movedAside()) == garbage) << "the file is kept as it was";
    EXPECT_TRUE(readBytes(store.movedAside() + "-wal") == log) << "and its log with it";
    EXPECT_EQ(fs::exists(store.movedAside() + "-shm"), hadIndex);
    // Checked before the first save, which creates a log of the new store's own.
    EXPECT_FALSE(fs::exists(dir.file("save.db-wal")));
    EXPECT_FALSE(fs::exists(dir.file("save.db-shm")));
    EXPECT_TRUE(store.values().empty());

    store.setInteger("fresh", 1);
    ASSERT_TRUE(store.flush());
    Store next;
    ASSERT_TRUE(next.open(dir.path()));
    // Only the new key may be present. Any of the child's 30 keys here would mean that the old log
    // was played into the new store.
    EXPECT_EQ(next.values(), (std::map<std::string, Store::Value>{{"fresh", std::int64_t{1}}}));
}

// ---- files that read but could not be saved to, and repairs ----

const std::map<std::string, Store::Value> kPlayerRows = {{"key_goald", 5000.5},
                                                         {"key_maou_kbn", std::int64_t{3}}};

// Writes the same two rows as kPlayerRows, one real and one integer, so a value that changed type
// on the way would not compare equal. The store closes before its file is read.
std::string playerStoreBytes(const support::ScratchDir& dir) {
    const std::string scratch = dir.file("player");
    {
        Store store;
        EXPECT_TRUE(store.open(scratch));
        store.setDouble("key_goald", 5000.5);
        store.setInteger("key_maou_kbn", 3);
        EXPECT_TRUE(store.flush());
    }
    return readBytes(scratch + "/save.db");
}

// Works on its own copy of the bytes, so the caller's string stays as it was. The offset must lie
// inside the string, as it is not checked.
std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

struct UnsaveableCase {
    const char* name;
    std::function<std::string(const support::ScratchDir&)> make;
    // Compared with the whole content of the new store, so an extra row fails the test as surely
    // as a missing one.
    std::map<std::string, Store::Value> rows;  // what the new store must hold
};

void PrintTo(const UnsaveableCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreUnsaveable : public testing::TestWithParam<UnsaveableCase> {};

// Every save to such a file fails, so each run's progress would be lost: the file is kept aside
// and what it holds goes on in a store of our own schema.
TEST_P(StoreUnsaveable, IsMovedAsideAndItsValuesCarriedIntoANewStore) {
    support::ScratchDir dir;
    const std::string bytes = GetParam().make(dir);
    writeBytes(dir.file("save.db"), bytes);

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The word tells this outcome apart from a new game: the file was set aside, but its values
    // went on into the new store.
    EXPECT_NE(err.find("carried"), std::string::npos) << err;
    EXPECT_TRUE(readBytes(store.movedAside()) == bytes) << "the old file is kept byte for byte";
    EXPECT_EQ(store.values(), GetParam().rows);

    store.setInteger("later", 1);
    ASSERT_TRUE(store.flush()) << "the new store takes saves";
    Store next;
    // Captures the second open too. The new store must load without a word, or the player would
    // see the repair reported at every launch.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(next.open(dir.path()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    auto expected = GetParam().rows;
    expected["later"] = std::int64_t{1};
    EXPECT_EQ(next.values(), expected);
    RawDb raw(dir.file("save.db"));
    // Joins the SQL of every object in the schema. Exactly one table definition may come out, so
    // neither the old CHECK nor the trigger was carried over; the automatic key index has no SQL
    // and adds nothing.
    EXPECT_EQ(raw.text("SELECT group_concat(sql, ';') FROM sqlite_master"),
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
}

// The first three cases change the SQLite header: bytes 18 and 19 are the write and read versions,
// and byte 47 is the lowest of the schema format number. Each is set one above the highest value
// SQLite supports, which is 2 for the versions and 4 for the format. The other cases are valid
// databases whose schema stands in the way of saves.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreUnsaveable,
    testing::Values(
        UnsaveableCase{"write_version_3", [](const auto& d) { return withByte(playerStoreBytes(d), 18, 3); },
                       kPlayerRows},
        UnsaveableCase{"read_version_3", [](const auto& d) { return withByte(playerStoreBytes(d), 19, 3); },
                       kPlayerRows},
        UnsaveableCase{"schema_format_5", [](const auto& d) { return withByte(playerStoreBytes(d), 47, 5); },
                       kPlayerRows},
        UnsaveableCase{"integer_key",
                       [](const auto& d) {
                           // An INTEGER PRIMARY KEY refuses a text key such as key_goald. The
                           // existing key 7 must be carried over as the text "7".
                           return databaseWith(
                               d,
                               "CREATE TABLE kv(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL);"
                               "INSERT INTO kv VALUES(7, 5)");
                       },
                       {{"7", std::int64_t{5}}}},
        UnsaveableCase{"check",
                       [](const auto& d) {
                           // Both rows satisfy the constraint, so the file reads well, but a later
                           // save of 10000 coins would be refused.
                           return databaseWith(
                               d,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
                               "CHECK(value < 10000));"
                               "INSERT INTO kv VALUES('key_goald', 5000.5), ('key_maou_kbn', 3)");
                       },
                       kPlayerRows},
        UnsaveableCase{"aborting_trigger",
                       [](const auto& d) {
                           // The rows go in before the trigger exists, as afterwards their own
                           // insert would be aborted like every later save.
                           return databaseWith(
                               d,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                               "INSERT INTO kv VALUES('key_goald', 5000.5), ('key_maou_kbn', 3);"
                               "CREATE TRIGGER no_saves BEFORE INSERT ON kv "
                               "BEGIN SELECT RAISE(ABORT, 'no'); END");
                       },
                       kPlayerRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes one key inside the key index alone, as a torn write to that page would: every row still
// reads, and the quick check finds nothing.
void damageOneIndexEntry(const std::string& file, const std::string& key) {
    // The bytes are read before the raw connection opens and written back after it has closed, so
    // SQLite never sees the file change under an open connection.
    std::string bytes = readBytes(file);
    int rootPage = 0, pageSize = 0;
    {
        RawDb raw(file);
        rootPage = std::stoi(raw.text("SELECT rootpage FROM sqlite_master WHERE type='index'"));
        pageSize = std::stoi(raw.text("PRAGMA page_size"));
    }
    const std::size_t page = static_cast<std::size_t>(rootPage - 1) * static_cast<std::size_t>(pageSize);
    // The search starts at the index's page, so it skips any copy of the key that the table holds
    // on earlier pages.
    const std::size_t at = bytes.find(key, page);
    // The key must be found within that one page, so the index has to be small enough to fit its
    // root page. A failed search gives npos, which is also caught here.
    ASSERT_LT(at, page + static_cast<std::size_t>(pageSize));
    // Replaces the key's last character, so key_17 becomes key_19 in the index. The length is
    // unchanged and the page stays well formed; only its content no longer agrees with the table.
    bytes[at + key.size() - 1] = '9';
    writeBytes(file, bytes);
}

TEST(StoreRepair, ADamagedKeyIndexIsRebuiltInPlaceKeepingTheNewestOfEveryKey) {
    support::ScratchDir dir;
    {
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        // Gives key_10 to key_29 the values 0 to 19, so key_17 starts at 7. With key_half there
        // are 21 keys.
        for (int i = 0; i < 20; ++i) store.setInteger("key_" + std::to_string(10 + i), i);
        store.setDouble("key_half", 0.5);
        ASSERT_TRUE(store.flush());
    }
    // The store has closed and its log is folded in, so the change goes into the complete file.
    damageOneIndexEntry(dir.file("save.db"), "key_17");
    {
        RawDb raw(dir.file("save.db"));
        ASSERT_EQ(raw.text("PRAGMA quick_check"), "ok") << "the damage the quick check misses";
        // A save through the broken index adds the key a second time instead of replacing it.
        ASSERT_EQ(raw.exec("INSERT OR REPLACE INTO kv VALUES('key_17', 99)"), SQLITE_OK);
        // NOT INDEXED makes SQLite read the table itself. A lookup through the damaged index would
        // not show both rows.
        ASSERT_EQ(raw.text("SELECT count(*) FROM kv NOT INDEXED WHERE key='key_17'"), "2");
    }

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();
    // Nothing is moved aside: this damage is repaired within the file, unlike an index page that
    // is wholly unreadable.
    EXPECT_EQ(store.movedAside(), "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("rebuilt"), std::string::npos) << err;
    // Each of the 21 keys appears once, the doubled key_17 included.
    EXPECT_EQ(store.values().size(), 21u);
    EXPECT_EQ(store.getInteger("key_17"), 99) << "the later row is the newer save";
    EXPECT_EQ(store.getInteger("key_29"), 19);
    EXPECT_EQ(store.getDouble("key_half"), 0.5);

    // Saves the once damaged key again and again. If the index still missed its row, saves would
    // go on adding rows, and the count of 21 below would not hold.
    for (int save = 0; save < 50; ++save) {
        store.setInteger("key_17", save);
        ASSERT_TRUE(store.flush());
    }
    RawDb raw(dir.file("save.db"));
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.text("SELECT count(*) FROM kv"), "21");
    // The rebuild must also keep the type of each value; 0.5 is still stored as a real.
    EXPECT_EQ(raw.text("SELECT typeof(value) FROM kv WHERE key='key_half'"), "real");
}

// ---- durability ----

constexpr int kGenerationKeys = 50;

std::string generationKey(int i) {
    return "gen_" + std::to_string(i);
}

// Saves generation after generation until killed: every key holds the generation number, half of
// them as integers, half as doubles, so a mixed save shows as keys that disagree.
[[noreturn]] void saveGenerationsForever(const std::string& dataDir) {
    // Linux then kills this process when its parent dies, so a test run that is stopped does not
    // leave a saver writing on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Store store;
    if (!store.open(dataDir)) _exit(3);
    // Goes on from the last generation in the file, or from 0 in a new store. The numbers
    // therefore rise across all the kills, and the test can compare one round with the next.
    std::int64_t generation = store.getInteger(generationKey(0));
    // Ends the loop after 20 seconds if the kill never comes. The longest delay before a kill is
    // 20 milliseconds, so this is reached only when something is wrong.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++generation;
        for (int i = 0; i < kGenerationKeys; ++i) {
            if (i % 2 == 0)
                store.setInteger(generationKey(i), generation);
            else
                store.setDouble(generationKey(i), static_cast<double>(generation));
        }
        // Each way out has its own status: 3 for a failed open, 4 for a failed flush and 5 for
        // running out of time. The test expects death by signal, so it reports any of them as a
        // failure.
        if (!store.flush()) _exit(4);
    }
    _exit(5);
}

// Each round starts a saver on the same store, kills it after a random delay and opens what is
// left. The store must hold one whole generation, or nothing if no save was completed yet, and
// must never fall back behind the round before.
TEST(StoreDurability, AKillAtAnyInstantLeavesOneCompleteGeneration) {
    constexpr int kKills = 200;
    support::ScratchDir dir;
    // The fixed seed repeats the same delays in every run. Where in a save each kill lands still
    // depends on the machine.
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    std::int64_t last = 0;
    int advanced = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Does not return in the child: the function ends only through _exit or the signal.
        if (child == 0) saveGenerationsForever(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so no other connection is using the store when it
        // is opened below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saver stopped on its own with status " << WEXITSTATUS(status);

        Store store;
        ASSERT_TRUE(store.open(dir.path())) << "after kill " << kill;
        // A kill must never make the file look corrupt. Moving it aside would give an empty store,
        // and the player's progress would be gone.
        ASSERT_EQ(store.movedAside(), "") << "after kill " << kill;
        const std::int64_t generation = store.getInteger(generationKey(0));
        for (int i = 0; i < kGenerationKeys; ++i) {
            // Generation 0 means that no save was completed, and then no key may exist. From 1 on,
            // every key must exist, as all 50 are written by the same flush.
            ASSERT_EQ(store.has(generationKey(i)), generation != 0) << "after kill " << kill << ", key " << i;
            // Reads integer and real keys alike as doubles and compares them with the number from
            // key 0, so a single key from another generation fails.
            ASSERT_EQ(store.getDouble(generationKey(i)), static_cast<double>(generation))
                << "after kill " << kill << ", key " << i;
        }
        ASSERT_EQ(store.values().size(), generation != 0 ? static_cast<std::size_t>(kGenerationKeys) : 0u);
        // The previous round read its number from the file, so that save was complete. Opening the
        // store again and killing another saver must not undo it.
        ASSERT_GE(generation, last) << "after kill " << kill;
        // Counts the rounds in which at least one new save was completed. The check after the loop
        // uses it to show that kills fell during real work.
        if (generation > last) ++advanced;
        last = generation;
    }
    // The kills must have landed while saves were going on, not only before the first one (a
    // machine with a very slow disk completes fewer saves within the delays).
    EXPECT_GE(advanced, 10) << "only " << advanced << " of " << kKills << " runs completed a save";
    std::cout << "[ kills ] " << kKills << " kills, " << advanced << " advanced, last generation " << last
              << "\n";
}

}  // namespace store_test
}  // namespace
