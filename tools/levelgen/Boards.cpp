/*
 * Turns the rows of a level database into board and goal prefab files, one pair per pattern. Each
 * row is parsed into a plan of pillars, links and goal counts; the first plan of a pattern is kept
 * and later rows with that pattern are only compared with it. Writing starts once the whole
 * database has been read without a fault, and old files are cleared last, after every new one is
 * in place. Faults travel as text, where an empty string means success.
 */
#include "Boards.h"

#include "TextFile.h"

#include "base/LevelDatabase.h"
#include "puzzle/LevelRecord.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace levelgen {

namespace {

using gemsort::LevelColumn::kEndState;
using gemsort::LevelColumn::kGridLayout;
using gemsort::LevelColumn::kId;
using gemsort::LevelColumn::kPathMatrix;
using gemsort::LevelColumn::kPattern;

// The board of one row: pillars from the grid text, paths from the matrix.
// A path open both ways must carry the same load both ways to be drawn with
// one number.
std::optional<BoardPlan> boardOfRow(const gemsort::LevelStatement& row, std::string& error) {
    BoardPlan plan;
    plan.firstLevelId = static_cast<int>(row.integer(kId));
    plan.pattern = row.text(kPattern);
    const std::string where = "level " + std::to_string(plan.firstLevelId) + ": ";
    const auto grid = gemsort::parseIntMatrix(row.text(kGridLayout), false);
    const auto paths = gemsort::parseIntMatrix(row.text(kPathMatrix), true);
    const auto goal = gemsort::parseIntList(row.text(kEndState));
    // Only the first failing column is reported, in the order grid, paths, goal.
    if (!grid || !paths || !goal) {
        error = where + (!grid ? grid.error() : !paths ? paths.error() : goal.error());
        return std::nullopt;
    }
    // Each pair is column then row, counted from 0, so the size is the largest index plus one: a
    // pillar at 2,1 makes the board at least 3 columns wide and 2 rows high.
    for (const auto& pair : *grid) {
        plan.layout.cells.push_back({pair[0], pair[1]});
        plan.layout.cols = std::max(plan.layout.cols, pair[0] + 1);
        plan.layout.rows = std::max(plan.layout.rows, pair[1] + 1);
    }
    const auto n = plan.layout.cells.size();
    // Extra path rows or goal counts are tolerated and ignored; too few would make the loops below
    // read past the end.
    if (paths->size() < n || goal->size() < n) {
        error = where + "fewer path rows or goal counts than pillars";
        return std::nullopt;
    }
    for (size_t a = 0; a < n; ++a) {
        if ((*paths)[a][a] != 0) {
            error = where + "pillar " + std::to_string(a) + " has a path to itself";
            return std::nullopt;
        }
        // Starting at a + 1 visits each pair of pillars once, so a path open both ways becomes one
        // link instead of two.
        for (size_t b = a + 1; b < n; ++b) {
            // The sign is dropped here: 3 one way and -3 the other count as the same load.
            const int64_t there = std::llabs((*paths)[a][b]);
            const int64_t back = std::llabs((*paths)[b][a]);
            if (there != 0 && back != 0 && there != back) {
                error = where + "path " + std::to_string(a) + "-" + std::to_string(b) + " carries " +
                        std::to_string(there) + " one way and " + std::to_string(back) + " the other";
                return std::nullopt;
            }
            if (there != 0 || back != 0) {
                // The link runs from the open end. With 0 from pillar 0 to 1 and 3 from 1 to 0,
                // forward is false and the link becomes 1 to 0, carrying 3, one-way.
                const bool forward = there != 0;
                plan.layout.links.push_back({forward ? static_cast<int>(a) : static_cast<int>(b),
                                             forward ? static_cast<int>(b) : static_cast<int>(a),
                                             static_cast<int32_t>(forward ? there : back),
                                             back == 0 || there == 0});
            }
        }
    }
    plan.goal.assign(goal->begin(), goal->begin() + static_cast<std::ptrdiff_t>(n));
    return plan;
}

// The folder holds only generated boards: a file of a board no level uses any
// more would otherwise stay behind when the levels change.
std::string removeOtherBoards(const std::filesystem::path& folder, const std::set<std::string>& made) {
    // Paths are collected first and removed afterwards, because deleting while iterating leaves it
    // unspecified whether the iterator notices the change.
    std::error_code failure;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const auto& file = entry.path();
        if (file.extension() == ".json" && !made.contains(file.filename().string())) {
            stale.push_back(file);
        }
    }
    for (const auto& file : stale) {
        // Once something has failed, nothing more is removed; a further call would overwrite the
        // first error.
        if (!failure) {
            std::filesystem::remove(file, failure);
        }
    }
    return failure ? "cannot clear old boards from " + folder.string() + ": " + failure.message() : "";
}

// Order matters: the same pillars listed in another order make a different board. Links can be
// compared by position because boardOfRow emits them in a fixed scan order. Columns and rows
// follow from the cells, and firstLevelId is left out since it differs between levels.
bool sameBoard(const BoardPlan& a, const BoardPlan& b) {
    if (a.layout.cells != b.layout.cells || a.goal != b.goal ||
        a.layout.links.size() != b.layout.links.size()) {
        return false;
    }
    for (size_t i = 0; i < a.layout.links.size(); ++i) {
        const Link& l = a.layout.links[i];
        const Link& r = b.layout.links[i];
        if (l.a != r.a || l.b != r.b || l.carried != r.carried || l.oneWay != r.oneWay) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<BoardPlan> boardsOf(const std::filesystem::path& levelFile, std::string& error) {
    auto database = gemsort::LevelDatabase::open(levelFile, gemsort::LevelDatabase::Mode::ReadOnly);
    if (!database) {
        error = database.error();
        return {};
    }
    // The order decides which level comes first for a pattern, and so the firstLevelId its plan
    // keeps.
    auto rows = (*database)->prepare("SELECT * FROM GameSubLevel ORDER BY gameSubLevelId");
    std::vector<BoardPlan> boards;
    while (rows.step()) {
        auto plan = boardOfRow(rows, error);
        if (!plan) {
            return {};
        }
        const auto known = std::find_if(boards.begin(), boards.end(),
                                        [&](const BoardPlan& b) { return b.pattern == plan->pattern; });
        if (known == boards.end()) {
            boards.push_back(std::move(*plan));
        } else if (!sameBoard(*known, *plan)) {
            error = "level " + std::to_string(plan->firstLevelId) + " shares pattern " + plan->pattern +
                    " with level " + std::to_string(known->firstLevelId) + " but not its board";
            return {};
        }
    }
    // The loop also ends when a step fails, so this check keeps a partly read table from passing
    // as the full set.
    if (!rows.ok()) {
        error = rows.error();
        return {};
    }
    return boards;
}

std::string writeBoards(const std::filesystem::path& levelFile, const std::filesystem::path& folder,
                        int& written) {
    std::string error;
    const auto boards = boardsOf(levelFile, error);
    if (!error.empty()) {
        return error;
    }
    if (auto fault = makeFolder(folder); !fault.empty()) {
        return fault;
    }
    // Set only from here on; an earlier return leaves the caller's value untouched.
    written = 0;
    std::set<std::string> made;
    for (const auto& board : boards) {
        const auto layout = boardPrefab(board, error);
        if (!error.empty()) {
            return "pattern " + board.pattern + ": " + error;
        }
        const std::string boardFile = board.pattern + ".json";
        const std::string goalFile = "WC_" + board.pattern + ".json";
        // Both files are written while the list is built, before either result is looked at, so a
        // fault in the first does not stop the second.
        for (const auto& fault : {writeTextFile(folder / boardFile, layout),
                                  writeTextFile(folder / goalFile, goalPrefab(board))}) {
            if (!fault.empty()) {
                return fault;
            }
        }
        made.insert({boardFile, goalFile});
        written += 2;
    }
    // Reached only when every board was written, so a failed run deletes nothing.
    return removeOtherBoards(folder, made);
}

} // namespace levelgen
