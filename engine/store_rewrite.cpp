// Replacing a store file's whole contents in one transaction.

#include "engine/store_rewrite.hpp"

#include <sqlite3.h>

#include "engine/sqlite_statement.hpp"

namespace engine {

using sqlite::message;
using sqlite::Statement;

bool rewriteStoreFile(const std::string& storeFile, const std::map<std::string, Store::Value>& values,
                      std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](int code) {
        why = message(db, code);
        if (db != nullptr && sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // The same durability as the store's own saves, through the journal the file has: the game's
    // own connection may hold it open in the write-ahead log, which another connection cannot leave.
    for (const char* sql : {"PRAGMA synchronous=FULL", "BEGIN IMMEDIATE", "DELETE FROM kv"}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    {
        Statement insert(db, "INSERT INTO kv(key, value) VALUES(?1, ?2)");
        if (insert.prepared() != SQLITE_OK) return fail(insert.prepared());
        for (const auto& [key, value] : values) {
            sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(insert.get(), 2, *i);
            else
                sqlite3_bind_double(insert.get(), 2, std::get<double>(value));
            rc = sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
            if (rc != SQLITE_DONE) return fail(rc);
        }
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_close_v2(db);
    return true;
}

}  // namespace engine
