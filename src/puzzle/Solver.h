#pragma once

#include "puzzle/BoardModel.h"

#include <cstdint>
#include <vector>

namespace gemsort {

// Unsolvable is a proof: every board reachable within the move limit was seen
// and none is the goal. Undecided means the search stopped at its state cap
// before it could tell, or the puzzle is not one it can search.
enum class SolveStatus { Solved, Unsolvable, Undecided };

struct Solution {
    SolveStatus status = SolveStatus::Undecided;
    // A shortest list of moves that solves the board, when solved.
    std::vector<Move> moves;
    // Distinct boards the search stored, the start included.
    int64_t statesExplored = 0;
};

// Enough for every shipped level many times over, small enough to stay well
// inside memory (about 40 bytes a board).
inline constexpr int64_t kDefaultStateCap = 2'000'000;

// Breadth-first search over the pillars' counts, never deeper than the
// puzzle's move limit, so the first goal found is an optimal solution. Boards
// of more than kMaxPackedPillars pillars, ill-formed puzzles and a cap below
// one are undecided.
Solution solve(const Puzzle& puzzle, int64_t stateCap = kDefaultStateCap);

} // namespace gemsort
