/*
 * Packs pillar counts into one word, lists the moves that can change a board, and maps packed
 * boards to numbers in an open-addressed table. The table marks free slots with kNoBoard, so that
 * value must never be inserted as a key.
 */
#include "puzzle/PackedBoard.h"

namespace gemsort {
namespace {

// No real board has this value: twelve five-bit pillars leave the top bits clear.
constexpr PackedCounts kNoBoard = ~PackedCounts{0};

// Folds the high bits into the low ones, because slotOf() uses only the low bits and the later
// pillars sit high in the word.
PackedCounts mix(PackedCounts x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

} // namespace

PackedCounts packCounts(std::span<const int32_t> counts) {
    PackedCounts packed = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        // Counts {3, 0, 1} give 3 + (1 << 10) = 1027. A count outside 0 to 31 would spill into
        // other pillars' bits.
        packed |= static_cast<PackedCounts>(counts[i]) << (kBitsPerPillar * i);
    }
    return packed;
}

IntList unpackCounts(PackedCounts counts, int pillars) {
    IntList list(static_cast<size_t>(pillars));
    for (int i = 0; i < pillars; ++i) {
        list[static_cast<size_t>(i)] = countAt(counts, i);
    }
    return list;
}

std::vector<PathMove> pathMoves(const Puzzle& puzzle) {
    std::vector<PathMove> moves;
    for (int a = 0; a < puzzle.slots; ++a) {
        for (int b = 0; b < puzzle.slots; ++b) {
            const int64_t carried = carriedCount(puzzle.paths, a, b);
            if (a != b && carried > 0 && carried <= kMaxGems) {
                moves.push_back({a, b, static_cast<int32_t>(carried)});
            }
        }
    }
    return moves;
}

StateTable::StateTable() : keys_(1024, kNoBoard), values_(1024) {
}

size_t StateTable::slotOf(PackedCounts counts) const {
    // Works as a mask because the size starts at 1024 and only doubles. The probe loop ends
    // because insert() keeps free slots.
    const size_t mask = keys_.size() - 1;
    size_t slot = mix(counts) & mask;
    while (keys_[slot] != kNoBoard && keys_[slot] != counts) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::pair<uint32_t, bool> StateTable::insert(PackedCounts counts, uint32_t value) {
    // Half full at most, so probes stay short.
    if (2 * (size_ + 1) > keys_.size()) {
        // Growing moves entries, so it must come before the slot is looked up.
        grow();
    }
    const size_t slot = slotOf(counts);
    if (keys_[slot] == counts) {
        return {values_[slot], false};
    }
    keys_[slot] = counts;
    values_[slot] = value;
    ++size_;
    return {value, true};
}

// The pointer leads into values_, so an insert that grows the table invalidates it.
const uint32_t* StateTable::find(PackedCounts counts) const {
    const size_t slot = slotOf(counts);
    return keys_[slot] == counts ? &values_[slot] : nullptr;
}

void StateTable::grow() {
    std::vector<PackedCounts> oldKeys(keys_.size() * 2, kNoBoard);
    std::vector<uint32_t> oldValues(values_.size() * 2);
    // Until the swap the "old" vectors are the new empty ones; slotOf() probes keys_, so the swap
    // must precede the reinsertion.
    oldKeys.swap(keys_);
    oldValues.swap(values_);
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] != kNoBoard) {
            const size_t slot = slotOf(oldKeys[i]);
            keys_[slot] = oldKeys[i];
            values_[slot] = oldValues[i];
        }
    }
}

} // namespace gemsort
