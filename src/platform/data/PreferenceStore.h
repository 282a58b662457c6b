#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class Log;

// The persistent key-value store of 32-bit integers, 32-bit floats and
// strings, kept in SQLite. Every write is its own committed transaction, so
// a process killed right after a write keeps it. Keys are case-sensitive.
class PreferenceStore {
public:
    enum class Kind { Int, Float, String };

    // One stored value, for listings.
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;
    };

    // Opens (or creates) the store in `file`. A file that cannot be opened or
    // fails its integrity check is renamed aside, with a line in `log` naming
    // both files, and a fresh store is started in its place. Without a file
    // the store lives in memory only (tests and tools). Failed writes are
    // logged to `log` as well.
    explicit PreferenceStore(Log& log, const std::filesystem::path& file = {});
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

    std::vector<Entry> entries() const;
    // Where the store lives ("" in memory), and where a damaged store was
    // moved to when this one was opened ("" when it opened cleanly).
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& movedAside() const { return movedAside_; }

    static const char* kindName(Kind kind);
    static std::optional<Kind> parseKind(const std::string& name);

private:
    bool openFile();
    bool prepare();
    void setValue(const std::string& key, Kind kind, const std::string& text, double number, bool isText);

    Log& log_;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
};

} // namespace engine
