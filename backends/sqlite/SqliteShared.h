// What the tables that share the settings file (the analytics outbox, the reminder schedule)
// need of SQLite: a prepared statement that finalizes itself, and opening the file beside the
// settings store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace sqlite_shared {

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void Text(int i, const std::string& s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void Int(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    int64_t ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    bool ColumnNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    std::string ColumnText(int i) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Opens (or creates) `name` in WAL mode with `schema` applied. The settings store and other
// processes write the same file, so a short wait for their lock beats losing a row. Null when
// the file cannot be opened or set up.
inline sqlite3* OpenShared(const std::string& name, const char* schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 250);
    bool ok =
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace sqlite_shared
