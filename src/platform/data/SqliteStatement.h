#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine {

// A prepared statement that finalizes itself, so no statement outlives the
// code that made it and a connection can always be closed after it.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The result of preparing: SQLITE_OK, or why the statement does not exist.
    int prepared() const { return prepared_; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // The result of one step: SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return stmt_ ? sqlite3_step(stmt_) : prepared_; }
    bool row() { return step() == SQLITE_ROW; }
    bool run() { return step() == SQLITE_DONE; }
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_;
};

// Runs statements that return no rows; the SQLite result code.
inline int sqliteExec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Only SQLite's own word that the file is spoilt counts as damage: a busy,
// locked, full or read-only store is sound and must be left alone.
inline bool sqliteIsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs `body` (which returns an SQLite result) in one transaction: committed
// when it and the commit succeed, else rolled back. The SQLite result.
template <class Body> int sqliteTransaction(sqlite3* db, Body&& body) {
    int rc = sqliteExec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = body();
    }
    if (rc == SQLITE_OK) {
        rc = sqliteExec(db, "COMMIT");
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
        sqliteExec(db, "ROLLBACK");
    }
    return rc;
}

} // namespace engine
