#include "platform/data/PreferenceStore.h"

#include "platform/core/Log.h"

#include <chrono>
#include <memory>
#include <sqlite3.h>

namespace engine {
namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    bool row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string text(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::filesystem::path asidePath(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    auto candidate = file;
    candidate += ".damaged-" + std::to_string(stamp);
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

PreferenceStore::PreferenceStore(Log& log, const std::filesystem::path& file) : log_(log), file_(file) {
    if (file.empty()) {
        sqlite3_open(":memory:", &db_);
        prepare();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (openFile()) {
        return;
    }
    // Never overwrite a store we cannot read: keep it for whoever wants to
    // look at it, and start again beside it.
    movedAside_ = asidePath(file);
    std::filesystem::rename(file, movedAside_, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = file;
        side += suffix;
        auto sideAside = movedAside_;
        sideAside += suffix;
        if (std::filesystem::exists(side)) {
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    log_.line("preferences: " + file.string() + " could not be read; moved it to " + movedAside_.string() +
              " and started a fresh store");
    if (!openFile()) {
        log_.line("preferences: cannot create " + file.string() + "; keeping settings in memory");
        sqlite3_open(":memory:", &db_);
        prepare();
    }
}

bool PreferenceStore::openFile() {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.row() || text(check.get(), 0) != "ok") {
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
    }
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=FULL") || !prepare()) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool PreferenceStore::prepare() {
    return exec(db_,
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "value NOT NULL) WITHOUT ROWID");
}

PreferenceStore::~PreferenceStore() {
    if (db_) {
        sqlite3_close(db_);
    }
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
    Statement q(db_, "SELECT kind FROM prefs WHERE key = ?1");
    q.bind(1, key);
    if (!q.row()) {
        return std::nullopt;
    }
    return static_cast<Kind>(sqlite3_column_int(q.get(), 0));
}

bool PreferenceStore::hasKey(const std::string& key) const { return kindOf(key).has_value(); }

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    Statement q(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0");
    q.bind(1, key);
    return q.row() ? sqlite3_column_int(q.get(), 0) : defaultValue;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    Statement q(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 1");
    q.bind(1, key);
    return q.row() ? static_cast<float>(sqlite3_column_double(q.get(), 0)) : defaultValue;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    Statement q(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 2");
    q.bind(1, key);
    return q.row() ? text(q.get(), 0) : defaultValue;
}

void PreferenceStore::setValue(const std::string& key, Kind kind, const std::string& textValue, double number,
                               bool isText) {
    Statement q(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    q.bind(1, key);
    sqlite3_bind_int(q.get(), 2, static_cast<int>(kind));
    if (isText) {
        q.bind(3, textValue);
    } else if (kind == Kind::Int) {
        sqlite3_bind_int(q.get(), 3, static_cast<int>(number));
    } else {
        sqlite3_bind_double(q.get(), 3, number);
    }
    if (!q.run()) {
        log_.line("preferences: could not write " + key + ": " + sqlite3_errmsg(db_));
    }
}

void PreferenceStore::setInt(const std::string& key, int value) { setValue(key, Kind::Int, {}, value, false); }
void PreferenceStore::setFloat(const std::string& key, float value) { setValue(key, Kind::Float, {}, value, false); }
void PreferenceStore::setString(const std::string& key, const std::string& value) {
    setValue(key, Kind::String, value, 0, true);
}

void PreferenceStore::deleteKey(const std::string& key) {
    Statement q(db_, "DELETE FROM prefs WHERE key = ?1");
    q.bind(1, key);
    q.run();
}

void PreferenceStore::deleteAll() { exec(db_, "DELETE FROM prefs"); }

void PreferenceStore::save() { exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)"); }

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    Statement q(db_, "SELECT key, kind, value FROM prefs ORDER BY key");
    while (q.row()) {
        const auto kind = static_cast<Kind>(sqlite3_column_int(q.get(), 1));
        std::string value;
        if (kind == Kind::Float) {
            // Nine significant digits read back as the same 32-bit float.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<float>(sqlite3_column_double(q.get(), 2)));
            value = buffer;
        } else {
            value = text(q.get(), 2);
        }
        out.push_back({text(q.get(), 0), kind, std::move(value)});
    }
    return out;
}

} // namespace engine
