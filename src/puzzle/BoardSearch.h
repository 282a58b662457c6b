#pragma once

#include "puzzle/PackedBoard.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gemsort {

// One board met by a search and how it was first reached.
struct SearchNode {
    PackedCounts board = 0;
    // Index of the board it was reached from; the start is its own parent.
    uint32_t parent = 0;
    // Index into the search's move list of the move that reached it.
    uint32_t move = 0;
    int32_t depth = 0;
};

// Every board reachable from a start within some number of moves, in the order
// a breadth-first search meets them, so each board's depth is its distance.
struct BoardSearch {
    enum class End { Exhausted, FoundTarget, Capped };

    std::vector<SearchNode> nodes;
    // Board to node index.
    StateTable index;
    End end = End::Exhausted;

    // The moves from the start to node `last`.
    std::vector<Move> pathTo(uint32_t last, const std::vector<PathMove>& moves) const;
};

// Searches from `start` to at most `maxDepth` moves. It stops early on meeting
// `target`, or once it holds `cap` boards.
BoardSearch searchBoards(PackedCounts start, const std::vector<PathMove>& moves, int32_t maxDepth, size_t cap,
                         std::optional<PackedCounts> target = std::nullopt);

} // namespace gemsort
