#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One stored preference as the table holds it: kind 0 int, 1 float, 2 string.
struct PreferenceRow {
    std::string key;
    int kind = 0;
    std::string text;
    double number = 0;
};

// The rows that could be read from a store, and whether reading met damage.
struct ReadRows {
    std::vector<PreferenceRow> rows;
    bool complete = true;
    bool damaged = false;
};

// Reads every row of the table "prefs" that holds a key, a known kind and a
// value of that kind, taking its columns by position so that a table whose
// column names were spoilt is read too. Reading goes forward by key until
// the first failure and then backward from the last key, so a damaged page
// costs only its own rows.
ReadRows readPreferenceRows(sqlite3* db);

// The same from the file of a store that cannot be opened for writing:
// read-only and locked first, then, if that fails, as a file nobody
// changes, without locks (the damage such a read meets is not reported, as
// another program may be writing).
ReadRows readPreferenceRows(const std::filesystem::path& file);

// Writes `rows` into the table "prefs" of `db`, inside the caller's
// transaction; the SQLite result.
int insertPreferenceRows(sqlite3* db, const std::vector<PreferenceRow>& rows);

} // namespace engine
