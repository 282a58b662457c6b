/*
 * Scores a solved level from its finished forward search. A breadth-first walk back from the goal
 * gives boards their distance to it, then one pass over all boards counts usable moves and dead
 * ends. Both averages divide by the node count, so the search must hold at least the start board.
 */
#include "Analysis.h"

#include <cmath>
#include <span>

namespace levelgen {

using gemsort::PackedCounts;

Difficulty measure(const gemsort::Puzzle& puzzle, const gemsort::BoardSearch& forward, int32_t optimal) {
    const auto moves = gemsort::pathMoves(puzzle);
    const PackedCounts goal = gemsort::packCounts(std::span(puzzle.goal).first(puzzle.slots));

    // Distances to the goal, searched backwards. Every board on a way to the
    // goal within the limit is itself within the limit of the start, so the
    // search never needs to leave the boards of `forward`.
    std::vector<int32_t> toGoal(forward.nodes.size(), -1);
    std::vector<uint32_t> open;
    // If the search never met the goal, all distances stay -1 and every board counts as a dead
    // end.
    if (const uint32_t* at = forward.index.find(goal)) {
        toGoal[*at] = 0;
        open.push_back(*at);
    }
    // Indexed because the list grows while it is walked.
    for (size_t i = 0; i < open.size(); ++i) {
        const PackedCounts board = forward.nodes[open[i]].board;
        const int32_t distance = toGoal[open[i]];
        for (const auto& move : moves) {
            const gemsort::PathMove back{move.to, move.from, move.carried};
            if (!gemsort::canMove(board, back)) {
                continue;
            }
            const uint32_t* before = forward.index.find(gemsort::applyMove(board, back));
            // Boards come off in order of distance, so the first one set is the shortest.
            if (before != nullptr && toGoal[*before] < 0) {
                toGoal[*before] = distance + 1;
                open.push_back(*before);
            }
        }
    }

    size_t choices = 0;
    size_t deadEnds = 0;
    for (size_t i = 0; i < forward.nodes.size(); ++i) {
        for (const auto& move : moves) {
            choices += gemsort::canMove(forward.nodes[i].board, move) ? 1 : 0;
        }
        // Reached at depth 3 with 4 moves still to go, a board is dead under a limit of 6.
        if (toGoal[i] < 0 || forward.nodes[i].depth + toGoal[i] > puzzle.moveLimit) {
            ++deadEnds;
        }
    }
    Difficulty difficulty;
    const auto boards = static_cast<double>(forward.nodes.size());
    difficulty.branching = std::round(100.0 * static_cast<double>(choices) / boards) / 100.0;
    difficulty.deadEndShare = std::round(1000.0 * static_cast<double>(deadEnds) / boards) / 1000.0;
    // Optimal 10, branching 3 and share 0.5 give 10 * 2 * 1.5 = 30.
    difficulty.figure = std::round(100.0 * optimal * std::log2(1.0 + difficulty.branching) *
                                   (1.0 + difficulty.deadEndShare)) /
                        100.0;
    return difficulty;
}

} // namespace levelgen
