#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gemsort {

// What a result column holds; the level record is read by position, so the
// reader checks the kind before it trusts a value.
enum class ColumnKind { Integer, Real, Text, Blob, Null, Missing };

// One statement on a level database, stepped forward row by row. A statement
// that could not be prepared is still a value: it yields no rows and says why,
// so callers report the failure where they read.
class LevelStatement {
public:
    // A statement that failed before it existed, with the reason.
    explicit LevelStatement(std::string error);
    explicit LevelStatement(sqlite3_stmt* statement);
    LevelStatement(LevelStatement&& other) noexcept;
    LevelStatement& operator=(LevelStatement&& other) noexcept;
    LevelStatement(const LevelStatement&) = delete;
    LevelStatement& operator=(const LevelStatement&) = delete;
    ~LevelStatement();

    // False when preparing, binding or stepping failed; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Parameters count from 1, as in the SQL text.
    void bind(int index, int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);

    // Advances to the next row: false after the last row or on a failure.
    bool step();
    // Releases the statement early; reading afterwards finds no columns.
    void close();

    int columnCount() const;
    ColumnKind kind(int ordinal) const;
    int64_t integer(int ordinal) const;
    double real(int ordinal) const;
    std::string text(int ordinal) const;

private:
    void fail(std::string_view what);

    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};

// A connection to one level database file, and the file handling around the
// working copy that the game reads.
class LevelDatabase {
public:
    enum class Mode { ReadOnly, Create };

    // What refreshWorkingCopy did when it succeeded.
    enum class CopyOutcome { Kept, Copied };

    // Opens the file, or says why it cannot.
    static engine::Result<std::unique_ptr<LevelDatabase>> open(const std::filesystem::path& file, Mode mode);
    LevelDatabase(const LevelDatabase&) = delete;
    LevelDatabase& operator=(const LevelDatabase&) = delete;
    ~LevelDatabase();

    // Runs statements that return no rows (schema, pragmas, transactions).
    engine::Result<void> exec(std::string_view sql);
    LevelStatement prepare(std::string_view sql);

    // The row of one puzzle. The id is bound as an integer so that no outside
    // text ever becomes part of the statement.
    LevelStatement selectLevel(int64_t gameSubLevelId);

    // The content version stamped into the file by the level tool, or nothing
    // when it cannot be read.
    std::optional<int32_t> contentVersion();

    // The content version of a file that opens and passes SQLite's own check,
    // or nothing when the file is missing, unreadable or damaged.
    static std::optional<int32_t> inspect(const std::filesystem::path& file);

    // Makes `working` a copy of the sound database `packaged` unless it
    // already holds exactly the same bytes. The game never writes its
    // working copy, so any difference (bad rows SQLite cannot see, a higher
    // version with rows missing) means it is replaced. The copy is written
    // beside it and renamed into place, so an interrupted copy never leaves
    // a half file where the game would read it.
    static engine::Result<CopyOutcome> refreshWorkingCopy(const std::filesystem::path& packaged,
                                                          const std::filesystem::path& working);

private:
    explicit LevelDatabase(sqlite3* connection) : connection_(connection) {}

    sqlite3* connection_;
};

} // namespace gemsort
