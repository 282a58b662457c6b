#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <memory>
#include <vector>

struct sqlite3;

namespace engine {

class Log;
class SqliteStatementCache;
struct PreferenceRow;

// The persistent key-value store of 32-bit integers, 32-bit floats and
// strings, kept in SQLite. Every write is its own committed transaction, so
// a process killed right after a write keeps it; writing the value a key
// already holds changes nothing and costs no commit. Keys are case-sensitive.
class PreferenceStore {
public:
    enum class Kind { Int, Float, String };

    // One stored value, for listings.
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;
    };

    // Opens (or creates) the store in `file`. Without a file the store lives
    // in memory only (tests and tools). Opening never throws progress away:
    // - a store that is busy or locked by another program (after waiting
    //   `busyWait`), on a full disk or in a folder that cannot be written is
    //   left where it is; its rows are read into memory, a line in `log`
    //   says that progress cannot be saved now, and savingAvailable() is
    //   false;
    // - only a store SQLite finds corrupt or not a database is damaged: it is
    //   renamed aside (prefs.sqlite.damaged-<time>) and a fresh store starts
    //   with every row that could still be read, the log naming both files
    //   and the rows saved; when it cannot be renamed it is read where it is
    //   and the log says so;
    // - a table of the wrong shape is rebuilt, keeping its readable rows.
    // Failed writes are logged to `log` as well.
    explicit PreferenceStore(Log& log, const std::filesystem::path& file = {},
                             std::chrono::milliseconds busyWait = std::chrono::seconds(2));
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool hasKey(const std::string& key) const;
    // A key that is missing or stored as another kind reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // What a key holds now, if anything.
    std::optional<Kind> kindOf(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes are committed as they happen; this folds the write-ahead log
    // into the main file.
    void save();

    // Groups the writes made while it lives so that they reach the file
    // together or not at all: a game killed halfway through a set-up of many
    // keys finds the store as it was before. Groups inside a group join it.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore& store_;
    };

    std::vector<Entry> entries() const;
    // Where the store lives ("" in memory), and where a damaged store was
    // moved to when this one was opened ("" when it opened cleanly).
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // False while progress cannot reach the store's file: it was opened in
    // memory after a busy, full or read-only store, or the last write
    // failed. The game can tell the player so.
    bool savingAvailable() const { return !inMemoryCopy_ && !lastWriteFailed_; }

    static const char* kindName(Kind kind);
    static std::optional<Kind> parseKind(const std::string& name);

private:
    // How opening the file went: an SQLite result and its message.
    struct Opened {
        int code = 0;
        std::string message;
    };

    Opened openFile();
    void openMemory();
    void recoverDamaged(const std::vector<PreferenceRow>& rows);
    void keepInMemory(const std::string& what, const std::vector<PreferenceRow>& rows);
    void closeConnection();
    bool noteWrite(bool ok, const std::string& what);
    void setValue(const std::string& key, Kind kind, const std::string& text, double number, bool isText);
    // Whether `key` holds exactly this value, of this kind, already.
    bool holds(const std::string& key, Kind kind, const std::string& text, double number, bool isText) const;

    Log& log_;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::chrono::milliseconds busyWait_;
    sqlite3* db_ = nullptr;
    // The lookups and writes of db_, prepared once; cleared as it closes.
    std::unique_ptr<SqliteStatementCache> statements_;
    bool inMemoryCopy_ = false;
    bool lastWriteFailed_ = false;
    // Transactions open; the outermost begins and commits.
    int transactionDepth_ = 0;
};

} // namespace engine
