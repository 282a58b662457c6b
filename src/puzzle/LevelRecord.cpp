/*
 * Reads one level row into a LevelRecord and refuses values that do not make a board.
 * readLevelRecord steps the statement, RowReader fetches each column with a kind check, and
 * checkBoard then compares the values with one another. A failing step returns false and leaves
 * its message in the RowReader, from where failure() hands it to the caller.
 */
#include "puzzle/LevelRecord.h"

#include <algorithm>
#include <array>
#include <limits>

namespace gemsort {
namespace {

// The wording completes the message built in expect(), as in "holds NULL, not a text".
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

    // Each call overwrites fault_, so the first failure survives only because callers stop at the
    // first false. Returning false lets a check end with "return fail(...)".
    bool fail(std::optional<int> column, std::string_view reason) {
        fault_ = levelFault(levelId_, column, reason);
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
        // The range is tested on the 64-bit value before the cast: 2147483648 is refused here,
        // where the cast would turn it into a negative number.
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
        auto parsed = parseIntList(source);
        if (!parsed) {
            // The message quotes the stored text, so that the damaged value can be found in the
            // database.
            return fail(ordinal, "\"" + source + "\" is not a list: " + parsed.error());
        }
        out = std::move(parsed).value();
        return true;
    }

    bool matrix(int ordinal, IntMatrix& out) {
        std::string source;
        if (!text(ordinal, source)) {
            return false;
        }
        // Passing true asks for a square matrix, as wide as it has rows; checkBoard relies on this
        // when it counts rows only.
        auto parsed = parseIntMatrix(source, true);
        if (!parsed) {
            return fail(ordinal, "\"" + source + "\" is not a matrix: " + parsed.error());
        }
        out = std::move(parsed).value();
        return true;
    }

    // The first fault, as a levelFault.
    engine::Failure failure() const { return engine::fail(fault_); }

private:
    bool expect(int ordinal, ColumnKind kind, std::string_view wanted) {
        const ColumnKind found = reader_.kind(ordinal);
        // A missing column is told apart from a wrong kind, because it means that the row is too
        // short and not that a value is bad.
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
    std::string fault_;
};

// Whether a pillar list has `slots` counts that pillars can hold; the reason
// names the first that cannot.
engine::Result<void> countsFit(const IntList& counts, int32_t slots) {
    // Longer lists pass: with 4 slots a list of 6 counts is accepted and only its first 4 are
    // checked. `slots` must not be negative, since the cast would make it huge.
    if (counts.size() < static_cast<size_t>(slots)) {
        return engine::fail(std::to_string(counts.size()) + " counts for " + std::to_string(slots) +
                            " pillars");
    }
    // The size test above keeps this iterator within the list.
    const auto end = counts.begin() + slots;
    const auto bad = std::find_if(counts.begin(), end, [](int32_t c) { return c < 0 || c > kMaxGems; });
    if (bad != end) {
        return engine::fail("pillar " + std::to_string(bad - counts.begin()) + " holds " +
                            std::to_string(*bad) + ", outside 0 to " + std::to_string(kMaxGems));
    }
    return {};
}

// Checks what the reads cannot: that the values make a board the game can build.
bool checkBoard(RowReader& row, const LevelRecord& record) {
    const Puzzle& p = record.puzzle;
    if (record.pattern.empty()) {
        return row.fail(LevelColumn::kPattern, "the board layout name is empty");
    }
    // This must come before the countsFit calls, which need a positive pillar count.
    if (p.slots < 1) {
        return row.fail(LevelColumn::kSlots, std::to_string(p.slots) + " pillars");
    }
    if (const auto fits = countsFit(p.start, p.slots); !fits) {
        return row.fail(LevelColumn::kStartState, fits.error());
    }
    if (const auto fits = countsFit(p.goal, p.slots); !fits) {
        return row.fail(LevelColumn::kEndState, fits.error());
    }
    if (p.moveLimit < 0 || p.moveLimit > kMaxMoveLimit) {
        return row.fail(LevelColumn::kMaxMoves, "move limit " + std::to_string(p.moveLimit) +
                                                    " outside 0 to " + std::to_string(kMaxMoveLimit));
    }
    // Counting rows is enough, because the matrix was parsed as square: 5 rows for 4 pillars means
    // 5 columns as well, so every pair of pillars has an entry.
    if (p.paths.size() < static_cast<size_t>(p.slots)) {
        return row.fail(LevelColumn::kPathMatrix,
                        std::to_string(p.paths.size()) + " rows for " + std::to_string(p.slots) + " pillars");
    }
    return true;
}

} // namespace

std::string levelColumnName(int ordinal) {
    // The names stand in the order of the LevelColumn positions. A column that moves there must
    // move here too, or messages name the wrong one.
    static constexpr std::array<std::string_view, LevelColumn::kCount> names{
        "gameSubLevelId", "villageIndex", "villageLevel", "pattern",      "gridLayout",
        "startState",     "endState",     "maxMoves",     "optimalMoves", "difficulty",
        "lesson",         "slots",        "pathMatrix",   "branching",    "deadEndShare"};
    // Positions outside the table still get a usable text: 15 gives "column 15".
    if (ordinal < 0 || ordinal >= LevelColumn::kCount) {
        return "column " + std::to_string(ordinal);
    }
    return std::string(names[static_cast<size_t>(ordinal)]);
}

std::string levelFault(int64_t levelId, std::optional<int> column, std::string_view reason) {
    std::string text = "level " + std::to_string(levelId);
    // The optional itself is tested, not its value, so column 0 is named like the others.
    if (column) {
        text += ", column " + std::to_string(*column) + " (" + levelColumnName(*column) + ")";
    }
    return text.append(": ").append(reason);
}

engine::Result<LevelRecord> readLevelRecord(LevelStatement& reader, int64_t levelId) {
    // step() returns false both when no row matches and when the statement fails; ok() decides
    // which of the two is reported.
    if (!reader.step()) {
        return engine::fail(levelFault(levelId, std::nullopt,
                                       reader.ok() ? "no row has gameSubLevelId " + std::to_string(levelId)
                                                   : reader.error()));
    }
    RowReader row(reader, levelId);
    LevelRecord record;
    Puzzle& p = record.puzzle;
    // The && chain stops at the first column that fails, so the order here decides which fault is
    // reported, and later columns are not read after it.
    const bool read =
        row.text(LevelColumn::kPattern, record.pattern) && row.int32(LevelColumn::kSlots, p.slots) &&
        row.list(LevelColumn::kStartState, p.start) && row.list(LevelColumn::kEndState, p.goal) &&
        row.int32(LevelColumn::kMaxMoves, p.moveLimit) && row.matrix(LevelColumn::kPathMatrix, p.paths);
    // checkBoard runs only on a completely read record, as it compares fields with each other.
    if (!read || !checkBoard(row, record)) {
        return row.failure();
    }
    return record;
}

} // namespace gemsort
