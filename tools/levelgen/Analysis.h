#pragma once

#include "puzzle/BoardModel.h"
#include "puzzle/BoardSearch.h"

#include <cstdint>
#include <vector>

namespace levelgen {

// How hard a level plays within its move limit.
struct Difficulty {
    // Mean number of moves that change the board, over the boards reachable
    // within the limit.
    double branching = 0;
    // Share of those boards from which the goal can no longer be reached in
    // the moves left: the traps of the level.
    double deadEndShare = 0;
    // One figure for ordering levels: longer solutions, more choice and more
    // traps all make a level harder.
    double figure = 0;
};

// `forward` is the complete search from the start within the puzzle's move
// limit, and `optimal` the shortest solution's length.
Difficulty measure(const gemsort::Puzzle& puzzle, const gemsort::BoardSearch& forward, int32_t optimal);

} // namespace levelgen
