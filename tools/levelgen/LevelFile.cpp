/*
 * Stores levels in an SQLite file and compares an existing file with a fresh set of levels. Both
 * jobs go through writeLevels, which creates the tables and fills them in one transaction:
 * buildFile runs it on a temporary file, differences on a database in memory that is then compared
 * with the file by SQL. Failures travel as text, with an empty string meaning success.
 */
#include "LevelFile.h"

#include "puzzle/LevelRecord.h"

#include <array>
#include <utility>

namespace levelgen {
namespace {

namespace Column = gemsort::LevelColumn;

// Column order is the record's positions; the game reads 3, 5, 6, 7, 11 and 12.
constexpr std::string_view kSchema = R"(
CREATE TABLE GameSubLevel (
  gameSubLevelId INTEGER PRIMARY KEY,
  villageIndex INTEGER NOT NULL,
  villageLevel INTEGER NOT NULL,
  pattern TEXT NOT NULL,
  gridLayout TEXT NOT NULL,
  startState TEXT NOT NULL,
  endState TEXT NOT NULL,
  maxMoves INTEGER NOT NULL,
  optimalMoves INTEGER NOT NULL,
  difficulty REAL NOT NULL,
  lesson TEXT NOT NULL,
  slots INTEGER NOT NULL,
  pathMatrix TEXT NOT NULL,
  branching REAL NOT NULL,
  deadEndShare REAL NOT NULL
);
CREATE TABLE Village (
  villageIndex INTEGER PRIMARY KEY,
  firstLevelId INTEGER NOT NULL,
  levelCount INTEGER NOT NULL
);
)";

// Each table with its key column, by which differing rows are named.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kTables{
    {{"GameSubLevel", "gameSubLevelId"}, {"Village", "villageIndex"}}};

std::string insertLevel(gemsort::LevelDatabase& database, int64_t id, const Level& level) {
    // The statement names no columns, so the fifteen placeholders, the table's column order and
    // the LevelColumn ordinals must change together.
    auto row = database.prepare("INSERT INTO GameSubLevel VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Bind positions count from 1, column ordinals from 0.
    const auto at = [](int ordinal) { return ordinal + 1; };
    const auto& p = level.puzzle;
    row.bind(at(Column::kId), id);
    row.bind(at(Column::kVillage), int64_t{level.village});
    row.bind(at(Column::kVillageLevel), int64_t{level.villageLevel});
    row.bind(at(Column::kPattern), level.pattern);
    row.bind(at(Column::kGridLayout), gridText(level.layout));
    row.bind(at(Column::kStartState), gemsort::formatIntList(p.start));
    row.bind(at(Column::kEndState), gemsort::formatIntList(p.goal));
    row.bind(at(Column::kMaxMoves), int64_t{p.moveLimit});
    row.bind(at(Column::kOptimalMoves), int64_t{level.optimal});
    row.bind(at(Column::kDifficulty), level.difficulty.figure);
    row.bind(at(Column::kLesson), level.lesson);
    row.bind(at(Column::kSlots), int64_t{p.slots});
    row.bind(at(Column::kPathMatrix), gemsort::formatIntMatrix(p.paths));
    row.bind(at(Column::kBranching), level.difficulty.branching);
    row.bind(at(Column::kDeadEndShare), level.difficulty.deadEndShare);
    // An INSERT yields no row, so the outcome is read from ok() and not from what step returns.
    row.step();
    return row.ok() ? std::string() : row.error();
}

std::string insertVillages(gemsort::LevelDatabase& database, const std::vector<Level>& levels) {
    for (int v = 0; v < kVillages; ++v) {
        int64_t first = 0;
        int64_t count = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].village == v) {
                // Ids start at 1, so 0 can mean that no level was found yet. If the first three
                // levels belong to village 0 and the next to village 1, village 1 gets
                // firstLevelId 4. A village without levels is stored with 0 and 0.
                first = first == 0 ? static_cast<int64_t>(i) + 1 : first;
                ++count;
            }
        }
        auto row = database.prepare("INSERT INTO Village VALUES (?,?,?)");
        row.bind(1, int64_t{v});
        row.bind(2, first);
        row.bind(3, count);
        row.step();
        if (!row.ok()) {
            return row.error();
        }
    }
    return {};
}

} // namespace

std::string writeLevels(gemsort::LevelDatabase& database, const std::vector<Level>& levels) {
    // An early return below leaves this transaction open; SQLite drops its rows when the
    // connection closes.
    if (const auto begun = database.exec("BEGIN;" + std::string(kSchema)); !begun) {
        return begun.error();
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // The id is the place in the vector plus one, so reordering the levels renumbers them.
        if (auto fault = insertLevel(database, static_cast<int64_t>(i) + 1, levels[i]); !fault.empty()) {
            return fault;
        }
    }
    if (auto fault = insertVillages(database, levels); !fault.empty()) {
        return fault;
    }
    if (const auto committed =
            database.exec("PRAGMA user_version = " + std::to_string(kContentVersion) + "; COMMIT;");
        !committed) {
        return committed.error();
    }
    return {};
}

std::string buildFile(const std::filesystem::path& file, const std::vector<Level>& levels) {
    auto partial = file;
    // Appends to the full name, so levels.db becomes levels.db.tmp in the same folder and the
    // rename stays within one file system.
    partial += ".tmp";
    std::error_code ec;
    // A leftover from an interrupted build would make CREATE TABLE fail. A missing file is the
    // normal case, so the error code is not looked at.
    std::filesystem::remove(partial, ec);
    std::string error;
    {
        // The enclosing block ends the database's life before the file is renamed or removed
        // below.
        auto database = gemsort::LevelDatabase::open(partial, gemsort::LevelDatabase::Mode::Create);
        if (!database) {
            return database.error();
        }
        error = writeLevels(**database, levels);
    }
    if (error.empty()) {
        std::filesystem::rename(partial, file, ec);
        error = ec ? ec.message() : std::string();
    }
    if (!error.empty()) {
        std::filesystem::remove(partial, ec);
    }
    return error;
}

std::vector<std::string> differences(const std::filesystem::path& file, const std::vector<Level>& levels) {
    std::error_code ec;
    // Checked first because attaching a path that does not exist can create an empty database
    // there.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {"no level file at " + file.string()};
    }
    auto opened = gemsort::LevelDatabase::open(":memory:", gemsort::LevelDatabase::Mode::Create);
    if (!opened) {
        return {"cannot make a database in memory: " + opened.error()};
    }
    const auto database = std::move(opened).value();
    if (const auto error = writeLevels(*database, levels); !error.empty()) {
        return {"cannot write the rebuilt levels: " + error};
    }
    // From here the rebuilt tables are reached as main and those of the file as shipped.
    auto attach = database->prepare("ATTACH DATABASE ? AS shipped");
    attach.bind(1, file.string());
    attach.step();
    if (!attach.ok()) {
        return {attach.error()};
    }

    std::vector<std::string> found;
    const auto collect = [&](const std::string& sql, std::string_view what) {
        auto query = database->prepare(sql);
        while (query.step()) {
            found.push_back(std::string(what) + " " + query.text(0));
        }
        // A failed query counts as a difference, for example when a table is missing from the file
        // or has another number of columns; otherwise an error would look like equality.
        if (!query.ok()) {
            found.push_back(query.error());
        }
    };
    // EXCEPT keeps rows of the left side that the right side lacks, so it is run in both
    // directions. The brackets matter because SQLite evaluates chained set operators from left to
    // right.
    const auto eitherWay = [](std::string_view select, std::string_view from) {
        const std::string mine = std::string(select) + " FROM main." + std::string(from);
        const std::string theirs = std::string(select) + " FROM shipped." + std::string(from);
        return "SELECT * FROM (" + mine + " EXCEPT " + theirs + ") UNION SELECT * FROM (" + theirs +
               " EXCEPT " + mine + ")";
    };
    // Compares the text of the CREATE statements, so a change in spacing is reported too.
    collect(eitherWay("SELECT sql", "sqlite_master"), "schema differs:");
    for (const auto& [table, key] : kTables) {
        // A changed row appears in both its versions. If level 7 has a different move limit, two
        // rows come back, and DISTINCT on the key turns them into one line for 7.
        collect("SELECT DISTINCT " + std::string(key) + " FROM (" + eitherWay("SELECT *", table) + ")",
                std::string(table) + " row differs:");
    }
    // The version is not held in a table, so the row comparison above cannot notice it.
    auto mine = database->prepare("PRAGMA main.user_version");
    auto theirs = database->prepare("PRAGMA shipped.user_version");
    if (mine.step() && theirs.step() && mine.integer(0) != theirs.integer(0)) {
        found.push_back("content version differs: " + std::to_string(theirs.integer(0)) + " instead of " +
                        std::to_string(mine.integer(0)));
    }
    return found;
}

} // namespace levelgen
