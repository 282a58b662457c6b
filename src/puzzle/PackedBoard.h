#pragma once

#include "puzzle/BoardModel.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gemsort {

// Searching boards means hashing and comparing millions of them, so a board's
// counts are packed five bits a pillar into one word.
using PackedCounts = uint64_t;
inline constexpr int kBitsPerPillar = 5;
inline constexpr int kMaxPackedPillars = 12;

PackedCounts packCounts(std::span<const int32_t> counts);
IntList unpackCounts(PackedCounts counts, int pillars);

inline int32_t countAt(PackedCounts counts, int pillar) {
    return static_cast<int32_t>((counts >> (kBitsPerPillar * pillar)) & 31U);
}

// A path along which a move can change the board: two different pillars and a
// load that a pillar can hold. Self-paths and heavier paths never change a
// board, so searches leave them out.
struct PathMove {
    int from = 0;
    int to = 0;
    int32_t carried = 0;
};

// Every such path of the puzzle's first `slots` pillars, by source then destination.
std::vector<PathMove> pathMoves(const Puzzle& puzzle);

// The move rule on packed counts: judgeMove's test for two different pillars.
inline bool canMove(PackedCounts counts, const PathMove& move) {
    return countAt(counts, move.from) >= move.carried && countAt(counts, move.to) + move.carried <= kMaxGems;
}

inline PackedCounts applyMove(PackedCounts counts, const PathMove& move) {
    const auto load = static_cast<PackedCounts>(move.carried);
    return counts - (load << (kBitsPerPillar * move.from)) + (load << (kBitsPerPillar * move.to));
}

// A hash map from packed boards to a small number (a node index or a depth),
// open addressed because the searches only ever insert and look up.
class StateTable {
public:
    StateTable();

    // Stores `value` unless the board is already there; returns the stored
    // value and whether this call stored it.
    std::pair<uint32_t, bool> insert(PackedCounts counts, uint32_t value);
    // The stored value, or nothing.
    const uint32_t* find(PackedCounts counts) const;
    size_t size() const { return size_; }

private:
    size_t slotOf(PackedCounts counts) const;
    void grow();

    std::vector<PackedCounts> keys_;
    std::vector<uint32_t> values_;
    size_t size_ = 0;
};

} // namespace gemsort
