#pragma once

struct sqlite3;

namespace engine {

// What ensurePreferenceSchema found and did.
struct SchemaOutcome {
    // The SQLite result: SQLITE_OK when the table is ready for writes.
    int code = 0;
    // True when a table of the wrong shape was replaced.
    bool rebuilt = false;
    // Rows carried into a rebuilt table.
    int keptRows = 0;
};

// Makes sure `db` holds the store's one table in its one shape
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)
// with nothing attached to it (no trigger, index or view). A missing table is
// created; one of any other shape (columns renamed by a flipped byte, a table
// made again without its key, a trigger refusing writes) is rebuilt in one
// transaction, keeping every row that can be read, since otherwise every
// write would fail for the whole run.
SchemaOutcome ensurePreferenceSchema(sqlite3* db);

} // namespace engine
