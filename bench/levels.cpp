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
    std::string error;
    auto database = LevelDatabase::open(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                        LevelDatabase::Mode::ReadOnly, error);
    if (!database) {
        std::fprintf(stderr, "cannot open the shipped levels: %s\n", error.c_str());
        std::exit(1);
    }
    return database;
}

// Reads and proves every level: what `levelgen verify` does, without printing.
void BM_VerifyShippedLevels(benchmark::State& state) {
    auto database = openShipped();
    int64_t states = 0;
    for (auto _ : state) {
        for (int64_t id = 1; id <= kLevels; ++id) {
            auto reader = database->selectLevel(id);
            const auto read = readLevelRecord(reader, id);
            const auto solution = solve(read.record.puzzle);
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
        auto reader = database->selectLevel(id);
        puzzles.push_back(readLevelRecord(reader, id).record.puzzle);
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
