/*
 * Reads preference rows out of a database that may be damaged, and writes such rows into a table.
 * The connection overload runs scan forward and, only after a failure, backward; both passes share
 * one set of seen keys, so the second stops where the first got to. rowOf decides which rows
 * count, and the others are passed over without ending the scan. The file overload wraps this in
 * up to two read-only openings and keeps the better result.
 */
#include "platform/data/PreferenceRows.h"

#include "platform/data/SqliteStatement.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace engine {
namespace {

// The row the statement stands on, if its columns make a preference.
bool rowOf(const SqliteStatement& q, PreferenceRow& row) {
    sqlite3_stmt* stmt = q.get();
    if (sqlite3_column_count(stmt) < 3 || sqlite3_column_type(stmt, 0) != SQLITE_TEXT ||
        sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        return false;
    }
    row.key = q.text(0);
    const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
    // Asked before the value is read, because a read that converts the column leaves its type
    // undefined in SQLite.
    const int type = sqlite3_column_type(stmt, 2);
    row.kind = static_cast<int>(kind);
    if (kind == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        row.number = static_cast<double>(value);
        // An int preference is 32 bits wide, so 2147483647 is kept and 2147483648 drops the row; a
        // double holds each value in that range exactly.
        return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    }
    if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        row.number = sqlite3_column_double(stmt, 2);
        return std::isfinite(row.number);
    }
    if (kind == 2 && type == SQLITE_TEXT) {
        row.text = q.text(2);
        return true;
    }
    return false;
}

// Reads rows in one direction until the end, a failure or a key already
// read; false on a failure.
bool scan(sqlite3* db, const char* sql, std::set<std::string>& seen, ReadRows& read) {
    SqliteStatement q(db, sql);
    int rc = q.prepared();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = q.step();
        if (rc != SQLITE_ROW) {
            break;
        }
        PreferenceRow row;
        if (!rowOf(q, row)) {
            continue;
        }
        // With keys a, b, c, d and damage at c, the forward pass reads a and b; the backward pass
        // reads d and, if it gets past c, ends at b.
        if (!seen.insert(row.key).second) {
            return true;
        }
        read.rows.push_back(std::move(row));
    }
    if (rc == SQLITE_DONE) {
        return true;
    }
    // Stays false even when the backward pass then ends well, as rows between the two passes may
    // be lost.
    read.complete = false;
    read.damaged = read.damaged || sqliteIsDamage(rc) || sqliteIsDamage(sqlite3_extended_errcode(db));
    return false;
}

// The file as an SQLite URI with `query`, its path percent-encoded.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // The high four bits, then the low four: a space (0x20) becomes %20. A bare ? or #
            // would end the path early in a URI.
            uri += '%';
            uri += kDigits[c >> 4];
            uri += kDigits[c & 0xF];
        }
    }
    return uri + "?" + query;
}

} // namespace

ReadRows readPreferenceRows(sqlite3* db) {
    ReadRows read;
    std::set<std::string> seen;
    if (!scan(db, "SELECT * FROM prefs ORDER BY 1", seen, read)) {
        scan(db, "SELECT * FROM prefs ORDER BY 1 DESC", seen, read);
    }
    return read;
}

ReadRows readPreferenceRows(const std::filesystem::path& file) {
    ReadRows best;
    best.complete = false;
    // A locked read first; without locks only when that fails, and then the
    // damage it meets may be another program's write under way.
    for (const auto& [query, locked] : {std::pair{"mode=ro", true}, std::pair{"immutable=1", false}}) {
        sqlite3* db = nullptr;
        ReadRows read;
        // An opening that fails must not pass for a complete read of no rows.
        read.complete = false;
        if (sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            read = readPreferenceRows(db);
        }
        sqlite3_close(db);
        const bool damaged = best.damaged || (locked && read.damaged);
        // An incomplete second read wins only with more rows: 55 replace 40, while a tie keeps the
        // locked read.
        if (read.complete || read.rows.size() > best.rows.size()) {
            best = std::move(read);
        }
        best.damaged = damaged;
        if (best.complete) {
            break;
        }
    }
    return best;
}

int insertPreferenceRows(sqlite3* db, const std::vector<PreferenceRow>& rows) {
    for (const auto& row : rows) {
        SqliteStatement q(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        q.bind(1, row.key);
        sqlite3_bind_int(q.get(), 2, row.kind);
        if (row.kind == 2) {
            q.bind(3, row.text);
        } else if (row.kind == 0) {
            sqlite3_bind_int64(q.get(), 3, static_cast<sqlite3_int64>(row.number));
        } else {
            sqlite3_bind_double(q.get(), 3, row.number);
        }
        // Ends at the first failure; the rows already written are left for the caller's
        // transaction to undo.
        if (const int rc = q.step(); rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_OK;
}

} // namespace engine
