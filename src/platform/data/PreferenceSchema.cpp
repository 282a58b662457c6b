/*
 * Compares the table prefs with the one shape the store writes to, and replaces it when it
 * differs. ensurePreferenceSchema lists the schema objects tied to the table, creates it when
 * there are none, and otherwise lets hasSoundShape judge. Only a failed judgement leads to reading
 * the rows and to rebuild, which drops those same objects.
 */
#include "platform/data/PreferenceSchema.h"

#include "platform/data/PreferenceRows.h"
#include "platform/data/SqliteStatement.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCreate = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                "value NOT NULL) WITHOUT ROWID";

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};

// In table order. The last column is declared without a type, so SQLite reports an empty one and
// stores integers, reals and text there unconverted.
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

// The schema objects that name the table "prefs" or hang on it, as (type,
// name), tables last; SQLite's own automatic indexes are left out.
std::vector<std::pair<std::string, std::string>> objectsOfPrefs(sqlite3* db) {
    std::vector<std::pair<std::string, std::string>> objects;
    // Each ORDER BY comparison sorts as 0 or 1: indexes and triggers (0, 0) come first, then views
    // (0, 1), then tables (1, 0).
    SqliteStatement q(db, "SELECT type, name FROM sqlite_schema WHERE (name = 'prefs' OR tbl_name = 'prefs') "
                          "AND name NOT LIKE 'sqlite_autoindex_%' ORDER BY type = 'table', type = 'view'");
    while (q.row()) {
        objects.emplace_back(q.text(0), q.text(1));
    }
    return objects;
}

bool hasSoundShape(sqlite3* db, const std::vector<std::pair<std::string, std::string>>& objects) {
    if (objects.size() != 1 || objects[0].first != "table") {
        return false;
    }
    SqliteStatement q(db, "PRAGMA table_info(prefs)");
    std::size_t count = 0;
    while (q.row()) {
        if (count >= std::size(kColumns)) {
            return false;
        }
        const Column& wanted = kColumns[count++];
        // table_info gives the name in column 1, the type in 2, the NOT NULL flag in 3 and the
        // place in the primary key in 5.
        if (q.text(1) != wanted.name || q.text(2) != wanted.type || sqlite3_column_int(q.get(), 3) != 1 ||
            sqlite3_column_int(q.get(), 5) != wanted.primaryKey) {
            return false;
        }
    }
    // A table with too few columns passes each comparison above and is caught here.
    return count == std::size(kColumns);
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        // A quote inside a name is doubled, so a"b becomes "a""b".
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// Drops what hangs on "prefs" and the table itself, makes it again and puts
// the rows back, all or nothing.
int rebuild(sqlite3* db, const std::vector<std::pair<std::string, std::string>>& objects,
            const std::vector<PreferenceRow>& rows) {
    return sqliteTransaction(db, [&] {
        for (const auto& [type, name] : objects) {
            if (const int rc = sqliteExec(db, ("DROP " + type + " IF EXISTS " + quoted(name)).c_str());
                rc != SQLITE_OK) {
                return rc;
            }
        }
        const int rc = sqliteExec(db, kCreate);
        return rc == SQLITE_OK ? insertPreferenceRows(db, rows) : rc;
    });
}

} // namespace

SchemaOutcome ensurePreferenceSchema(sqlite3* db) {
    const auto objects = objectsOfPrefs(db);
    if (objects.empty()) {
        return {sqliteExec(db, kCreate), false, 0};
    }
    if (hasSoundShape(db, objects)) {
        return {SQLITE_OK, false, 0};
    }
    // The rows must be in memory before rebuild drops the table they come from.
    const auto read = readPreferenceRows(db);
    return {rebuild(db, objects, read.rows), true, static_cast<int>(read.rows.size())};
}

} // namespace engine
