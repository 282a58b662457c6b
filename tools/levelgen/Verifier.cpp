/*
 * Checks a level file by solving its levels afresh and comparing the results with what is stored.
 * verifyFile gives up at once if the file cannot be opened; after that it counts faults and
 * carries on, so one run reports on the version, the surplus rows and each level. It prints a line
 * per level and a closing summary. The return value is the number of faults, zero when none were
 * found.
 */
#include "Verifier.h"

#include "Generator.h"
#include "puzzle/LevelRecord.h"
#include "puzzle/Solver.h"

#include <chrono>
#include <string>

namespace levelgen {
namespace {

namespace Column = gemsort::LevelColumn;

// The fault of one proven level, or empty.
std::string solutionFault(const gemsort::Solution& solution, int64_t storedOptimal) {
    switch (solution.status) {
    case gemsort::SolveStatus::Unsolvable:
        return "UNSOLVABLE within its limit";
    case gemsort::SolveStatus::Undecided:
        return "UNDECIDED at the state cap";
    case gemsort::SolveStatus::Solved:
        break;
    }
    // No moves means the start already meets the goal. This is tested before the count, so a
    // stored optimal of 0 does not let such a level pass.
    if (solution.moves.empty()) {
        return "SOLVED at the start";
    }
    // The count must match exactly; a shorter solution is as much a fault as a longer one.
    if (static_cast<int64_t>(solution.moves.size()) != storedOptimal) {
        return "stores optimal " + std::to_string(storedOptimal);
    }
    return {};
}

// Rows for ids 1 to 100 are proven one by one, which also finds the missing
// ones; this finds the rows no level reads.
int checkExtraRows(gemsort::LevelDatabase& database, std::FILE* out) {
    auto extra =
        database.prepare("SELECT gameSubLevelId FROM GameSubLevel WHERE gameSubLevelId NOT BETWEEN 1 AND ?");
    extra.bind(1, int64_t{kLevelCount});
    int faults = 0;
    while (extra.step()) {
        std::fprintf(out, "row with id %s belongs to no level\n", extra.text(0).c_str());
        ++faults;
    }
    // The loop ends the same way on the last row and on an error, so the two are told apart here.
    if (!extra.ok()) {
        std::fprintf(out, "%s\n", extra.error().c_str());
        ++faults;
    }
    return faults;
}

} // namespace

int verifyFile(const std::filesystem::path& file, std::FILE* out) {
    // A failed inspection is turned into an error with no text, so both kinds of failure meet in
    // the one test below.
    auto opened = gemsort::LevelDatabase::inspect(file)
                      ? gemsort::LevelDatabase::open(file, gemsort::LevelDatabase::Mode::ReadOnly)
                      : engine::fail("");
    if (!opened) {
        std::fprintf(out, "%s is not a sound level database %s\n", file.c_str(), opened.error().c_str());
        return 1;
    }
    const auto database = std::move(opened).value();
    int faults = 0;
    // An unreadable version is treated as 0, which is also SQLite's value for a file where none
    // was set.
    const auto version = database->contentVersion().value_or(0);
    if (version < 1) {
        std::fprintf(out, "no content version (user_version is %d)\n", version);
        ++faults;
    }
    faults += checkExtraRows(*database, out);

    int proven = 0;
    int64_t states = 0;
    double totalMs = 0;
    for (int64_t id = 1; id <= kLevelCount; ++id) {
        auto reader = database->selectLevel(id);
        const auto read = gemsort::readLevelRecord(reader, id);
        // SQLite can hold text in a column declared INTEGER, so the kinds are checked before these
        // two columns are read as integers below.
        const bool freeColumnsSound = reader.kind(Column::kVillage) == gemsort::ColumnKind::Integer &&
                                      reader.kind(Column::kOptimalMoves) == gemsort::ColumnKind::Integer;
        if (!read || !freeColumnsSound) {
            std::fprintf(out, "level %3lld  MALFORMED: %s\n", static_cast<long long>(id),
                         !read ? read.error().c_str() : "village or optimal moves is not an integer");
            ++faults;
            // A malformed level is not solved and adds nothing to the states or the time.
            continue;
        }
        const auto started = std::chrono::steady_clock::now();
        const auto solution = gemsort::solve(read->puzzle);
        // The clock covers the solver alone, without reading or printing. The figure varies from
        // run to run.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        totalMs += ms;
        states += solution.statesExplored;
        const auto& p = read->puzzle;
        const std::string fault = solutionFault(solution, reader.integer(Column::kOptimalMoves));
        std::fprintf(
            out,
            "level %3lld  village %lld  pillars %d  limit %2d  optimal %2zu  states %7lld  %8.3f ms  %s\n",
            static_cast<long long>(id), static_cast<long long>(reader.integer(Column::kVillage)), p.slots,
            p.moveLimit, solution.moves.size(), static_cast<long long>(solution.statesExplored), ms,
            fault.empty() ? "ok" : fault.c_str());
        if (fault.empty()) {
            ++proven;
        } else {
            ++faults;
        }
    }
    // Proven levels and faults need not add up to the level count, since faults also include a
    // missing version and surplus rows.
    std::fprintf(out, "%d of %d levels proven, %d faults; content version %d; %lld states in %.1f ms\n",
                 proven, kLevelCount, faults, version, static_cast<long long>(states), totalMs);
    return faults;
}

} // namespace levelgen
