/*
 * Packs a puzzle's start and goal counts, runs the board search between them and turns the way it
 * ended into a status.
 */
#include "puzzle/Solver.h"

#include "puzzle/BoardSearch.h"

namespace gemsort {

Solution solve(const Puzzle& puzzle, int64_t stateCap) {
    Solution solution;
    // Checked before packing, which takes the first `slots` entries of both lists; a refusal
    // returns the defaults, with no boards explored.
    if (!puzzle.wellFormed() || puzzle.slots > kMaxPackedPillars || stateCap < 1) {
        return solution;
    }
    const PackedCounts start = packCounts(std::span(puzzle.start).first(puzzle.slots));
    const PackedCounts goal = packCounts(std::span(puzzle.goal).first(puzzle.slots));
    const std::vector<PathMove> moves = pathMoves(puzzle);
    const BoardSearch search =
        searchBoards(start, moves, puzzle.moveLimit, static_cast<size_t>(stateCap), goal);

    solution.statesExplored = static_cast<int64_t>(search.nodes.size());
    switch (search.end) {
    case BoardSearch::End::FoundTarget:
        solution.status = SolveStatus::Solved;
        // Relies on the search storing the goal as its last node: with 12 nodes the path is traced
        // to index 11.
        solution.moves = search.pathTo(static_cast<uint32_t>(search.nodes.size() - 1), moves);
        break;
    case BoardSearch::End::Exhausted:
        solution.status = SolveStatus::Unsolvable;
        break;
    case BoardSearch::End::Capped:
        solution.status = SolveStatus::Undecided;
        break;
    }
    return solution;
}

} // namespace gemsort
