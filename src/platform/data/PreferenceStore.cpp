/*
 * Keeps typed preferences in one SQLite table and decides, while opening, where they live for the
 * run. The constructor tries openFile; on failure it salvages what rows it can and either moves a
 * damaged file aside and starts again, or carries on with a copy in memory. After that db_ is the
 * one connection in use, and the getters and setters run their statements on it through the cache
 * in statements_. Writes report through noteWrite, whose last result feeds savingAvailable.
 */
#include "platform/data/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/data/PreferenceRows.h"
#include "platform/data/PreferenceSchema.h"
#include "platform/data/SqliteStatement.h"

#include <chrono>
#include <utility>

namespace engine {
namespace {

using Statement = SqliteStatement;

bool exec(sqlite3* db, const char* sql) {
    return sqliteExec(db, sql) == SQLITE_OK;
}

bool isBusy(int code) {
    // The low byte is the primary code; extended codes add detail above it, so
    // SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xFF = 5, which is SQLITE_BUSY.
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::filesystem::path asidePath(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A name already taken gets a counter: with stamp 1000, .damaged-1000 is tried first, then
    // .damaged-1000-1 and .damaged-1000-2, so an earlier damaged store is not overwritten.
    auto candidate = file;
    candidate += ".damaged-" + std::to_string(stamp);
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    return candidate;
}

// A connection that closes itself unless it is handed on; statements made
// on it inside the owner's scope are finalized first, so the close never
// fails as busy and leaks the connection.
class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3** place() { return &db_; }
    sqlite3* get() const { return db_; }
    sqlite3* release() { return std::exchange(db_, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// The result of SQLite's full integrity check: SQLITE_OK, SQLITE_CORRUPT
// with the first problem it names, or why it could not run. The quick check
// is not enough: a spoilt byte can put a key out of order, and then lookups
// miss a row the listing shows and writes make a second one. The store holds
// a few hundred rows, so the full check costs well under a millisecond.
std::pair<int, std::string> integrityCheck(sqlite3* db) {
    Statement check(db, "PRAGMA integrity_check(1)");
    const int rc = check.step();
    // No row means the check itself could not run, for example because the file is locked or is
    // not a database; the code tells the constructor which.
    if (rc != SQLITE_ROW) {
        return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    }
    const std::string verdict = check.text(0);
    return verdict == "ok" ? std::pair{SQLITE_OK, std::string()} : std::pair{SQLITE_CORRUPT, verdict};
}

std::string entriesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

} // namespace

PreferenceStore::PreferenceStore(Log& log, const std::filesystem::path& file,
                                 std::chrono::milliseconds busyWait)
    : log_(log), file_(file), busyWait_(busyWait), statements_(std::make_unique<SqliteStatementCache>()) {
    if (file.empty()) {
        openMemory();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const Opened opened = openFile();
    if (opened.code == SQLITE_OK) {
        return;
    }
    // Read before anything is moved, since both ways on need these rows and recoverDamaged renames
    // the file.
    const ReadRows read = readPreferenceRows(file_);
    // Damage met by the read counts only when the open did not fail as busy: a store another
    // program holds is left in place rather than renamed.
    if (sqliteIsDamage(opened.code) || (!isBusy(opened.code) && read.damaged)) {
        recoverDamaged(read.rows);
        return;
    }
    if (isBusy(opened.code)) {
        keepInMemory("is in use by another program (" + opened.message + " after waiting " +
                         std::to_string(busyWait_.count()) + " ms)",
                     read.rows);
    } else {
        keepInMemory("cannot be written (" + opened.message + ")", read.rows);
    }
}

PreferenceStore::Opened PreferenceStore::openFile() {
    closeConnection();
    // Local until the end, so each early return closes it and db_ is set only once every step has
    // passed.
    Connection db;
    if (const int rc =
            sqlite3_open_v2(file_.c_str(), db.place(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        return {rc, db.get() ? sqlite3_errmsg(db.get()) : "out of memory"};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), static_cast<int>(busyWait_.count()));
    if (const auto [rc, message] = integrityCheck(db.get()); rc != SQLITE_OK) {
        return {rc, message};
    }
    // SQLite may open a write-protected file read-only despite the READWRITE flag, so success
    // above does not prove that writes will work.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {SQLITE_READONLY, "the file is read-only"};
    }
    // WAL mode is recorded in the file, so it is asked for only after the integrity check has
    // passed. With synchronous=FULL the log is synced at each commit, which is what carries a
    // committed write through a power cut.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (const int rc = sqliteExec(db.get(), pragma); rc != SQLITE_OK) {
            return {rc, sqlite3_errmsg(db.get())};
        }
    }
    const SchemaOutcome schema = ensurePreferenceSchema(db.get());
    if (schema.code != SQLITE_OK) {
        return {schema.code, sqlite3_errmsg(db.get())};
    }
    if (schema.rebuilt) {
        log_.line("preferences: the table in " + file_.string() +
                  " had the wrong shape; rebuilt it, keeping the " +
                  entriesText(static_cast<std::size_t>(schema.keptRows)) + " that could be read");
    }
    db_ = db.release();
    return {SQLITE_OK, {}};
}

void PreferenceStore::openMemory() {
    closeConnection();
    sqlite3_open(":memory:", &db_);
    ensurePreferenceSchema(db_);
}

void PreferenceStore::closeConnection() {
    // sqlite3_close refuses while prepared statements remain on the connection, so the cached ones
    // go first.
    statements_->clear();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void PreferenceStore::recoverDamaged(const std::vector<PreferenceRow>& rows) {
    // Never overwrite a store we cannot read: keep it for whoever wants to
    // look at it, and start again beside it with what could be read.
    const auto aside = asidePath(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        keepInMemory("is damaged and could not be moved aside (" + ec.message() + ")", rows);
        return;
    }
    movedAside_ = aside;
    // SQLite finds these two by the main file's name. Left behind, they would sit beside the fresh
    // store; moved with the same new base name, as in prefs.sqlite.damaged-1000-wal, they still
    // belong to the old one.
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = file_;
        side += suffix;
        auto sideAside = aside;
        sideAside += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    const Opened fresh = openFile();
    // One transaction for all rows: a failure leaves the fresh file without a partial set, and the
    // same rows then go into memory.
    const int written = fresh.code == SQLITE_OK
                            ? sqliteTransaction(db_, [&] { return insertPreferenceRows(db_, rows); })
                            : fresh.code;
    if (written != SQLITE_OK) {
        keepInMemory("was damaged; moved it to " + aside.string() + " but cannot start a fresh store (" +
                         (fresh.code == SQLITE_OK ? std::string(sqlite3_errmsg(db_)) : fresh.message) + ")",
                     rows);
        return;
    }
    log_.line("preferences: " + file_.string() + " could not be read; moved it to " + aside.string() +
              " and started a fresh store; saved " + std::to_string(rows.size()) + " of its entries");
}

void PreferenceStore::keepInMemory(const std::string& what, const std::vector<PreferenceRow>& rows) {
    openMemory();
    // Not set back while this store lives, so savingAvailable stays false even when later writes
    // to the memory copy succeed.
    inMemoryCopy_ = true;
    sqliteTransaction(db_, [&] { return insertPreferenceRows(db_, rows); });
    log_.line("preferences: " + file_.string() + " " + what + "; read " + entriesText(rows.size()) +
              " from it and keeping them in memory: progress cannot be saved now");
}

bool PreferenceStore::noteWrite(bool ok, const std::string& what) {
    // Only the latest noted write counts: a later success clears an earlier failure, while a set
    // skipped as already stored leaves the flag as it was.
    lastWriteFailed_ = !ok;
    if (!ok) {
        log_.line("preferences: could not " + what + ": " + sqlite3_errmsg(db_));
    }
    return ok;
}

PreferenceStore::~PreferenceStore() {
    closeConnection();
}

const char* PreferenceStore::kindName(Kind kind) {
    switch (kind) {
    case Kind::Int:
        return "int";
    case Kind::Float:
        return "float";
    case Kind::String:
        return "string";
    }
    return "?";
}

std::optional<PreferenceStore::Kind> PreferenceStore::parseKind(const std::string& name) {
    for (Kind k : {Kind::Int, Kind::Float, Kind::String}) {
        if (name == kindName(k)) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(const std::string& key) const {
    Statement q(*statements_, db_, "SELECT kind FROM prefs WHERE key = ?1");
    q.bind(1, key);
    if (!q.row()) {
        return std::nullopt;
    }
    // The enumerators' order is the stored number: Int 0, Float 1, String 2. The getters' queries
    // and PreferenceRow use the same numbers, so reordering the enum would misread existing
    // stores.
    return static_cast<Kind>(sqlite3_column_int(q.get(), 0));
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return kindOf(key).has_value();
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    Statement q(*statements_, db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0");
    q.bind(1, key);
    return q.row() ? sqlite3_column_int(q.get(), 0) : defaultValue;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    Statement q(*statements_, db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 1");
    q.bind(1, key);
    return q.row() ? static_cast<float>(sqlite3_column_double(q.get(), 0)) : defaultValue;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    Statement q(*statements_, db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 2");
    q.bind(1, key);
    return q.row() ? q.text(0) : defaultValue;
}

bool PreferenceStore::holds(const std::string& key, Kind kind, const std::string& textValue, double number,
                            bool isText) const {
    Statement q(*statements_, db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    q.bind(1, key);
    if (!q.row() || sqlite3_column_int(q.get(), 0) != static_cast<int>(kind)) {
        return false;
    }
    // The storage type is compared too, so a row whose kind says int but whose value is text is
    // written anew.
    const int type = sqlite3_column_type(q.get(), 1);
    if (isText) {
        return type == SQLITE_TEXT && q.text(1) == textValue;
    }
    if (kind == Kind::Int) {
        return type == SQLITE_INTEGER && sqlite3_column_int64(q.get(), 1) == static_cast<int>(number);
    }
    return type == SQLITE_FLOAT && sqlite3_column_double(q.get(), 1) == number;
}

void PreferenceStore::setValue(const std::string& key, Kind kind, const std::string& textValue, double number,
                               bool isText) {
    // The game sets many keys at every start to what they already hold, and
    // each write is a commit synced to the disk; a value already stored is
    // already safe there, so it is not written again.
    if (holds(key, kind, textValue, number, isText)) {
        return;
    }
    // REPLACE swaps the whole row, so a key may change kind: after setInt, setString on the same
    // key leaves one row of kind 2.
    Statement q(*statements_, db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    q.bind(1, key);
    sqlite3_bind_int(q.get(), 2, static_cast<int>(kind));
    if (isText) {
        q.bind(3, textValue);
    } else if (kind == Kind::Int) {
        sqlite3_bind_int(q.get(), 3, static_cast<int>(number));
    } else {
        sqlite3_bind_double(q.get(), 3, number);
    }
    noteWrite(q.run(), "write " + key);
}

void PreferenceStore::setInt(const std::string& key, int value) {
    // A double holds every 32-bit integer exactly, so passing the value as a number and casting it
    // back loses nothing.
    setValue(key, Kind::Int, {}, value, false);
}
void PreferenceStore::setFloat(const std::string& key, float value) {
    setValue(key, Kind::Float, {}, value, false);
}
void PreferenceStore::setString(const std::string& key, const std::string& value) {
    setValue(key, Kind::String, value, 0, true);
}

void PreferenceStore::deleteKey(const std::string& key) {
    Statement q(*statements_, db_, "DELETE FROM prefs WHERE key = ?1");
    q.bind(1, key);
    noteWrite(q.run(), "delete " + key);
}

void PreferenceStore::deleteAll() {
    noteWrite(exec(db_, "DELETE FROM prefs"), "delete every entry");
}

// IMMEDIATE takes the write lock at once, so a busy file shows up at the start and not halfway
// through the group. Only the step from depth 0 to 1 begins a transaction.
PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    // Should the group fail to begin, its writes are still made, one by one.
    if (store_.transactionDepth_++ == 0 && !exec(store_.db_, "BEGIN IMMEDIATE")) {
        store_.log_.line(std::string("preferences: could not begin a group of writes: ") +
                         sqlite3_errmsg(store_.db_));
    }
}

PreferenceStore::Transaction::~Transaction() {
    // Two nested groups take the depth through 0, 1, 2, 1, 0; only the last step, back to 0,
    // commits.
    if (--store_.transactionDepth_ == 0 &&
        !store_.noteWrite(exec(store_.db_, "COMMIT"), "commit a group of writes")) {
        // A COMMIT that fails as busy leaves the transaction open, and later writes would then
        // join it unseen. Going through plain exec keeps the failure noted above.
        exec(store_.db_, "ROLLBACK");
    }
}

void PreferenceStore::save() {
    // TRUNCATE also cuts the log file to zero length. The result is not needed: committed entries
    // stay readable from the log if the checkpoint cannot finish.
    exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    Statement q(db_, "SELECT key, kind, value FROM prefs ORDER BY key");
    while (q.row()) {
        const auto kind = static_cast<Kind>(sqlite3_column_int(q.get(), 1));
        std::string value;
        if (kind == Kind::Float) {
            // Nine significant digits read back as the same 32-bit float.
            char buffer[32];
            // For example 0.1f is listed as 0.100000001, which parses back to the same float.
            std::snprintf(buffer, sizeof buffer, "%.9g",
                          static_cast<float>(sqlite3_column_double(q.get(), 2)));
            value = buffer;
        } else {
            value = q.text(2);
        }
        out.push_back({q.text(0), kind, std::move(value)});
    }
    return out;
}

} // namespace engine
