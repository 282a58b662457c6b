/*
 * Explores boards breadth first, with `nodes` serving both as the queue and as the record of how
 * each board was reached. searchBoards fills `nodes` and `index` together, and pathTo follows the
 * parent links back to the start.
 */
#include "puzzle/BoardSearch.h"

#include <algorithm>

namespace gemsort {

std::vector<Move> BoardSearch::pathTo(uint32_t last, const std::vector<PathMove>& moves) const {
    std::vector<Move> path;
    // Node 0 is the start, so asking for it gives an empty path.
    for (uint32_t at = last; at != 0; at = nodes[at].parent) {
        const PathMove& move = moves[nodes[at].move];
        path.push_back({move.from, move.to});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

BoardSearch searchBoards(PackedCounts start, const std::vector<PathMove>& moves, int32_t maxDepth, size_t cap,
                         std::optional<PackedCounts> target) {
    BoardSearch search;
    search.nodes.push_back({start, 0, 0, 0});
    search.index.insert(start, 0);
    if (target == start) {
        search.end = BoardSearch::End::FoundTarget;
        return search;
    }
    for (size_t i = 0; i < search.nodes.size(); ++i) {
        // A copy, because push_back below may reallocate `nodes` and leave a reference dangling.
        const SearchNode from = search.nodes[i];
        if (from.depth >= maxDepth) {
            continue;
        }
        for (uint32_t m = 0; m < moves.size(); ++m) {
            if (!canMove(from.board, moves[m])) {
                continue;
            }
            const PackedCounts next = applyMove(from.board, moves[m]);
            // A board already known is dropped; its first visit was at the smallest depth.
            if (!search.index.insert(next, static_cast<uint32_t>(search.nodes.size())).second) {
                continue;
            }
            search.nodes.push_back({next, static_cast<uint32_t>(i), m, from.depth + 1});
            if (target == next) {
                search.end = BoardSearch::End::FoundTarget;
                return search;
            }
            if (search.nodes.size() >= cap) {
                search.end = BoardSearch::End::Capped;
                return search;
            }
        }
    }
    return search;
}

} // namespace gemsort
