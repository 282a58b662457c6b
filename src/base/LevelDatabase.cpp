/*
 * Wraps SQLite connections and statements so that each handle has one owner and failures travel as
 * values. A LevelDatabase opens the file and prepares statements; the caller binds parameters,
 * steps, and reads columns of the current row. The first failure is kept in the statement's
 * error_, after which step yields no rows, so a caller can run the whole sequence and look at ok()
 * once at the end.
 */
#include "base/LevelDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace gemsort {

LevelStatement::LevelStatement(std::string error) : error_(std::move(error)) {
}

LevelStatement::LevelStatement(sqlite3_stmt* statement) : statement_(statement) {
}

LevelStatement::LevelStatement(LevelStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), error_(std::move(other.error_)) {
}

LevelStatement& LevelStatement::operator=(LevelStatement&& other) noexcept {
    // Without this test, assigning a statement to itself would finalize it and lose it.
    if (this != &other) {
        close();
        statement_ = std::exchange(other.statement_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

LevelStatement::~LevelStatement() {
    close();
}

// Only the first failure is recorded, since later ones mostly follow from it. SQLite's message
// belongs to the connection and the next call may replace it, so it is copied now.
void LevelStatement::fail(std::string_view what) {
    if (!ok()) {
        return;
    }
    error_ = std::string(what);
    if (statement_ != nullptr) {
        error_ += ": ";
        error_ += sqlite3_errmsg(sqlite3_db_handle(statement_));
    }
}

void LevelStatement::bind(int index, int64_t value) {
    if (statement_ == nullptr || sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        fail("cannot bind an integer");
    }
}

void LevelStatement::bind(int index, double value) {
    if (statement_ == nullptr || sqlite3_bind_double(statement_, index, value) != SQLITE_OK) {
        fail("cannot bind a number");
    }
}

void LevelStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
    if (statement_ == nullptr ||
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
        fail("cannot bind a text");
    }
}

bool LevelStatement::step() {
    if (statement_ == nullptr || !ok()) {
        return false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    // The end of the rows leaves ok() true, so ok() tells it apart from a failure, which also
    // returns false.
    if (result != SQLITE_DONE) {
        fail("cannot read the next row");
    }
    return false;
}

void LevelStatement::close() {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

// The count is that of the current row: 0 before the first step and after the last row, which
// makes every column Missing then.
int LevelStatement::columnCount() const {
    return statement_ == nullptr ? 0 : sqlite3_data_count(statement_);
}

ColumnKind LevelStatement::kind(int ordinal) const {
    if (ordinal < 0 || ordinal >= columnCount()) {
        return ColumnKind::Missing;
    }
    switch (sqlite3_column_type(statement_, ordinal)) {
    case SQLITE_INTEGER:
        return ColumnKind::Integer;
    case SQLITE_FLOAT:
        return ColumnKind::Real;
    case SQLITE_TEXT:
        return ColumnKind::Text;
    case SQLITE_BLOB:
        return ColumnKind::Blob;
    default:
        return ColumnKind::Null;
    }
}

// SQLite converts other kinds: the text "12" reads as 12 and a null as 0. Only kind() tells such a
// 0 from a stored one.
int64_t LevelStatement::integer(int ordinal) const {
    return kind(ordinal) == ColumnKind::Missing ? 0 : sqlite3_column_int64(statement_, ordinal);
}

double LevelStatement::real(int ordinal) const {
    return kind(ordinal) == ColumnKind::Missing ? 0.0 : sqlite3_column_double(statement_, ordinal);
}

std::string LevelStatement::text(int ordinal) const {
    if (kind(ordinal) == ColumnKind::Missing) {
        return {};
    }
    // The text call comes first because it may convert the value and so change the byte count. The
    // bytes last only until the next step or close, hence the copy.
    const auto* bytes = sqlite3_column_text(statement_, ordinal);
    const int size = sqlite3_column_bytes(statement_, ordinal);
    return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}

engine::Result<std::unique_ptr<LevelDatabase>> LevelDatabase::open(const std::filesystem::path& file,
                                                                   Mode mode) {
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* connection = nullptr;
    // A failed open usually still yields a connection, which holds the message and must be closed
    // once that is copied. Success does not prove the file is a database: SQLite may find that out
    // only at the first read.
    if (sqlite3_open_v2(file.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        std::string reason = connection == nullptr ? "out of memory" : sqlite3_errmsg(connection);
        sqlite3_close_v2(connection);
        return engine::fail(std::move(reason));
    }
    return std::unique_ptr<LevelDatabase>(new LevelDatabase(connection));
}

LevelDatabase::~LevelDatabase() {
    // With statements still open, this form of close puts off the real release until the last one
    // is finalized, so a LevelStatement may outlive its database.
    sqlite3_close_v2(connection_);
}

engine::Result<void> LevelDatabase::exec(std::string_view sql) {
    char* message = nullptr;
    // SQLite needs a terminating zero here, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(connection_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message != nullptr ? message : sqlite3_errmsg(connection_);
        sqlite3_free(message);
        return engine::fail(std::move(reason));
    }
    return {};
}

LevelStatement LevelDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled. Text with no statement in it succeeds with
    // a null handle, which reads as no rows and no error.
    if (sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        return LevelStatement(std::string("cannot prepare \"") + std::string(sql) +
                              "\": " + sqlite3_errmsg(connection_));
    }
    return LevelStatement(statement);
}

LevelStatement LevelDatabase::selectLevel(int64_t gameSubLevelId) {
    auto statement = prepare("SELECT * FROM GameSubLevel WHERE gameSubLevelId=?");
    // If preparing failed, this bind fails too but leaves the first reason in place.
    statement.bind(1, gameSubLevelId);
    return statement;
}

std::optional<int32_t> LevelDatabase::contentVersion() {
    auto statement = prepare("PRAGMA user_version");
    // SQLite reports 0 for a file that was never stamped, so that gives 0 and not an empty result.
    if (!statement.step() || statement.kind(0) != ColumnKind::Integer) {
        return std::nullopt;
    }
    return static_cast<int32_t>(statement.integer(0));
}

} // namespace gemsort
