#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace engine {

// The statements of one connection, each prepared on first use and kept:
// the store reads its keys one at a time, and preparing a lookup cost more
// than running it. They must all go (clear()) before the connection closes.
class SqliteStatementCache {
public:
    SqliteStatementCache() = default;
    ~SqliteStatementCache() { clear(); }
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    // The statement for `sql` on `db`, or nullptr with the reason in `rc`.
    sqlite3_stmt* find(sqlite3* db, const char* sql, int& rc) {
        if (auto it = statements_.find(sql); it != statements_.end()) {
            rc = SQLITE_OK;
            return it->second;
        }
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (stmt) {
            statements_.emplace(sql, stmt);
        }
        return stmt;
    }
    void clear() {
        for (auto& [sql, stmt] : statements_) {
            sqlite3_finalize(stmt);
        }
        statements_.clear();
    }

private:
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

// A prepared statement that finalizes itself, so no statement outlives the
// code that made it and a connection can always be closed after it. One
// taken from a cache is reset and unbound instead, so that it holds no read
// of the file once its user is done.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    SqliteStatement(SqliteStatementCache& cache, sqlite3* db, const char* sql) : cached_(true) {
        stmt_ = cache.find(db, sql, prepared_);
    }
    ~SqliteStatement() {
        if (!cached_) {
            sqlite3_finalize(stmt_);
        } else if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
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
    int prepared_ = SQLITE_OK;
    bool cached_ = false;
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
