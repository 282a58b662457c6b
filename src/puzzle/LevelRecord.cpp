#include "puzzle/LevelRecord.h"

#include <algorithm>
#include <array>
#include <limits>

namespace gemsort {
namespace {

std::string_view kindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        return "an integer";
    case ColumnKind::Real:
        return "a real number";
    case ColumnKind::Text:
        return "a text";
    case ColumnKind::Blob:
        return "a blob";
    case ColumnKind::Null:
        return "NULL";
    case ColumnKind::Missing:
        break;
    }
    return "nothing";
}

// Reads typed columns of the current row and keeps the first failure.
class RowReader {
public:
    RowReader(LevelStatement& reader, int64_t levelId) : reader_(reader), levelId_(levelId) {}

    bool fail(std::optional<int> column, std::string reason) {
        error_ = LevelError{levelId_, column, std::move(reason)};
        return false;
    }

    bool text(int ordinal, std::string& out) {
        if (!expect(ordinal, ColumnKind::Text, "a text")) {
            return false;
        }
        out = reader_.text(ordinal);
        return true;
    }

    bool int32(int ordinal, int32_t& out) {
        if (!expect(ordinal, ColumnKind::Integer, "an integer")) {
            return false;
        }
        const int64_t value = reader_.integer(ordinal);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return fail(ordinal, std::to_string(value) + " does not fit a 32-bit integer");
        }
        out = static_cast<int32_t>(value);
        return true;
    }

    bool list(int ordinal, IntList& out) {
        std::string source;
        if (!text(ordinal, source)) {
            return false;
        }
        std::string reason;
        auto parsed = parseIntList(source, &reason);
        if (!parsed) {
            return fail(ordinal, "\"" + source + "\" is not a list: " + reason);
        }
        out = std::move(*parsed);
        return true;
    }

    bool matrix(int ordinal, IntMatrix& out) {
        std::string source;
        if (!text(ordinal, source)) {
            return false;
        }
        std::string reason;
        auto parsed = parseIntMatrix(source, true, &reason);
        if (!parsed) {
            return fail(ordinal, "\"" + source + "\" is not a matrix: " + reason);
        }
        out = std::move(*parsed);
        return true;
    }

    std::optional<LevelError> error() const { return error_; }

private:
    bool expect(int ordinal, ColumnKind kind, std::string_view wanted) {
        const ColumnKind found = reader_.kind(ordinal);
        if (found == ColumnKind::Missing) {
            return fail(ordinal, "the row has only " + std::to_string(reader_.columnCount()) + " columns");
        }
        if (found != kind) {
            return fail(ordinal, "holds " + std::string(kindName(found)) + ", not " + std::string(wanted));
        }
        return true;
    }

    LevelStatement& reader_;
    int64_t levelId_;
    std::optional<LevelError> error_;
};

// The first of a pillar list's `slots` counts that no pillar can hold, as a reason.
std::optional<std::string> countProblem(const IntList& counts, int32_t slots) {
    if (counts.size() < static_cast<size_t>(slots)) {
        return std::to_string(counts.size()) + " counts for " + std::to_string(slots) + " pillars";
    }
    const auto end = counts.begin() + slots;
    const auto bad = std::find_if(counts.begin(), end, [](int32_t c) { return c < 0 || c > kMaxGems; });
    if (bad != end) {
        return "pillar " + std::to_string(bad - counts.begin()) + " holds " + std::to_string(*bad) +
               ", outside 0 to " + std::to_string(kMaxGems);
    }
    return std::nullopt;
}

// Checks what the reads cannot: that the values make a board the game can build.
bool checkBoard(RowReader& row, const LevelRecord& record) {
    const Puzzle& p = record.puzzle;
    if (record.pattern.empty()) {
        return row.fail(LevelColumn::kPattern, "the board layout name is empty");
    }
    if (p.slots < 1) {
        return row.fail(LevelColumn::kSlots, std::to_string(p.slots) + " pillars");
    }
    if (const auto problem = countProblem(p.start, p.slots)) {
        return row.fail(LevelColumn::kStartState, *problem);
    }
    if (const auto problem = countProblem(p.goal, p.slots)) {
        return row.fail(LevelColumn::kEndState, *problem);
    }
    if (p.moveLimit < 0 || p.moveLimit > kMaxMoveLimit) {
        return row.fail(LevelColumn::kMaxMoves, "move limit " + std::to_string(p.moveLimit) +
                                                    " outside 0 to " + std::to_string(kMaxMoveLimit));
    }
    if (p.paths.size() < static_cast<size_t>(p.slots)) {
        return row.fail(LevelColumn::kPathMatrix,
                        std::to_string(p.paths.size()) + " rows for " + std::to_string(p.slots) + " pillars");
    }
    return true;
}

} // namespace

std::string levelColumnName(int ordinal) {
    static constexpr std::array<std::string_view, LevelColumn::kCount> names{
        "gameSubLevelId", "villageIndex", "villageLevel", "pattern",      "gridLayout",
        "startState",     "endState",     "maxMoves",     "optimalMoves", "difficulty",
        "lesson",         "slots",        "pathMatrix",   "branching",    "deadEndShare"};
    if (ordinal < 0 || ordinal >= LevelColumn::kCount) {
        return "column " + std::to_string(ordinal);
    }
    return std::string(names[static_cast<size_t>(ordinal)]);
}

std::string LevelError::message() const {
    std::string text = "level " + std::to_string(levelId);
    if (column) {
        text += ", column " + std::to_string(*column) + " (" + levelColumnName(*column) + ")";
    }
    return text + ": " + reason;
}

LevelReadResult readLevelRecord(LevelStatement& reader, int64_t levelId) {
    LevelReadResult result;
    RowReader row(reader, levelId);
    if (!reader.step()) {
        row.fail(std::nullopt,
                 reader.ok() ? "no row has gameSubLevelId " + std::to_string(levelId) : reader.error());
        result.error = row.error();
        return result;
    }
    LevelRecord& record = result.record;
    Puzzle& p = record.puzzle;
    const bool read =
        row.text(LevelColumn::kPattern, record.pattern) && row.int32(LevelColumn::kSlots, p.slots) &&
        row.list(LevelColumn::kStartState, p.start) && row.list(LevelColumn::kEndState, p.goal) &&
        row.int32(LevelColumn::kMaxMoves, p.moveLimit) && row.matrix(LevelColumn::kPathMatrix, p.paths);
    if (!read || !checkBoard(row, record)) {
        result.error = row.error();
    }
    return result;
}

} // namespace gemsort
