#pragma once

// Small SQLite helpers shared by the store's files: a self-finalizing statement and error texts.

#include <sqlite3.h>

#include <string>

namespace engine::sqlite {

// A prepared statement that finalizes itself on every path out.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    int prepared() const { return rc_; }
    // Column i of the current row as text, "" for NULL.
    std::string text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return t != nullptr ? t : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

inline std::string message(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

}  // namespace engine::sqlite
