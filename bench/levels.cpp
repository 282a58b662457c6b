// How fast the shipped levels are proven: the whole verification as the
// level tool runs it, and the solver's raw speed in boards searched a second.

#include "puzzle/LevelRecord.h"
#include "puzzle/Solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace gemsort;

constexpr int64_t kLevels = 100;

std::unique_ptr<LevelDatabase> openShipped() {
    auto database = LevelDatabase::open(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                        LevelDatabase::Mode::ReadOnly);
    if (!database) {
        std::fprintf(stderr, "cannot open the shipped levels: %s\n", database.error().c_str());
        std::exit(1);
    }
    return std::move(database).value();
}

// The puzzle of one shipped level; a level that does not read ends the run.
Puzzle readPuzzle(LevelDatabase& database, int64_t id) {
    auto reader = database.selectLevel(id);
    auto read = readLevelRecord(reader, id);
    if (!read) {
        std::fprintf(stderr, "%s\n", read.error().c_str());
        std::exit(1);
    }
    return std::move(read).value().puzzle;
}

// Reads and proves every level: what `levelgen verify` does, without printing.
void BM_VerifyShippedLevels(benchmark::State& state) {
    auto database = openShipped();
    int64_t states = 0;
    for (auto _ : state) {
        for (int64_t id = 1; id <= kLevels; ++id) {
            const auto solution = solve(readPuzzle(*database, id));
            states += solution.statesExplored;
            benchmark::DoNotOptimize(solution.moves.data());
        }
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(kLevels), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyShippedLevels)->Unit(benchmark::kMillisecond);

// The solver alone on the levels read once, so the rate is the search's own.
void BM_SolverStatesPerSecond(benchmark::State& state) {
    auto database = openShipped();
    std::vector<Puzzle> puzzles;
    for (int64_t id = 1; id <= kLevels; ++id) {
        puzzles.push_back(readPuzzle(*database, id));
    }
    int64_t states = 0;
    for (auto _ : state) {
        for (const auto& puzzle : puzzles) {
            states += solve(puzzle).statesExplored;
        }
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStatesPerSecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
