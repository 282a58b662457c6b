/*
 * Holds the gem puzzle's move rule and the state of one board in play. judgeMove decides on bare
 * counts; BoardModel::judge first checks the moves left and the pillar range, and attempt changes
 * the counts, log and counter only on a Legal verdict. The unchecked indexing relies on wellFormed
 * having held for the puzzle.
 */
#include "puzzle/BoardModel.h"

#include <algorithm>
#include <cstdlib>

namespace gemsort {
namespace {

bool holdsCounts(const IntList& list, int32_t slots) {
    // The size test must come first, or begin() + slots could pass the end.
    return list.size() >= static_cast<size_t>(slots) &&
           std::all_of(list.begin(), list.begin() + slots,
                       [](int32_t count) { return count >= 0 && count <= kMaxGems; });
}

IntList firstCounts(const IntList& list, int32_t slots) {
    return IntList(list.begin(), list.begin() + slots);
}

} // namespace

bool Puzzle::wellFormed() const {
    return slots >= 1 && moveLimit >= 0 && moveLimit <= kMaxMoveLimit && holdsCounts(start, slots) &&
           holdsCounts(goal, slots) && paths.size() >= static_cast<size_t>(slots) &&
           std::all_of(paths.begin(), paths.begin() + slots,
                       [this](const IntList& row) { return row.size() >= static_cast<size_t>(slots); });
}

std::string_view refusalTextId(MoveVerdict verdict) {
    switch (verdict) {
    case MoveVerdict::SourceEmpty:
        return "326";
    case MoveVerdict::SourceShort:
        return "327";
    case MoveVerdict::DestinationFull:
        return "328";
    case MoveVerdict::NoPath:
        return "329";
    default:
        return "";
    }
}

int64_t carriedCount(const IntMatrix& paths, int a, int b) {
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= paths.size() ||
        static_cast<size_t>(b) >= paths[a].size()) {
        return 0;
    }
    // Widened before taking the absolute value, because the lowest 32-bit integer has no positive
    // counterpart in 32 bits.
    return std::llabs(static_cast<int64_t>(paths[a][b]));
}

MoveVerdict judgeMove(std::span<const int32_t> counts, const IntMatrix& paths, int a, int b) {
    const int64_t carried = carriedCount(paths, a, b);
    const int64_t source = counts[a];
    const int64_t destination = counts[b];
    // Carrying 3 onto 13 gives 16 and is legal; onto 14 it gives 17 and falls through to
    // DestinationFull.
    if (source != 0 && carried != 0 && source >= carried && destination + carried < kMaxGems + 1) {
        return MoveVerdict::Legal;
    }
    // Tested before the empty source, so letting go of an empty pillar stays silent.
    if (a == b && carried == 0) {
        return MoveVerdict::Deselected;
    }
    if (source == 0) {
        return MoveVerdict::SourceEmpty;
    }
    if (source < carried) {
        return MoveVerdict::SourceShort;
    }
    if (destination + carried > kMaxGems) {
        return MoveVerdict::DestinationFull;
    }
    return MoveVerdict::NoPath;
}

BoardModel::BoardModel(const Puzzle& puzzle)
    : start_(firstCounts(puzzle.start, puzzle.slots)), counts_(start_),
      goal_(firstCounts(puzzle.goal, puzzle.slots)), paths_(puzzle.paths), maxMoves_(puzzle.moveLimit),
      movesLeft_(puzzle.moveLimit), moveLog_(static_cast<size_t>(puzzle.moveLimit)) {
}

MoveVerdict BoardModel::judge(int a, int b) const {
    if (movesLeft_ <= 0 || a < 0 || b < 0 || a >= pillars() || b >= pillars()) {
        return MoveVerdict::Unplayable;
    }
    return judgeMove(counts_, paths_, a, b);
}

MoveVerdict BoardModel::attempt(int a, int b) {
    const MoveVerdict verdict = judge(a, b);
    if (verdict == MoveVerdict::Legal) {
        const auto carried = static_cast<int32_t>(this->carried(a, b));
        counts_[a] -= carried;
        counts_[b] += carried;
        // The row must be taken before the counter drops: with a limit of 10, the first move has
        // 10 left and goes to row 0. judge refuses at zero moves left, which keeps the row inside
        // the log.
        moveLog_[maxMoves_ - movesLeft_] = Move{a, b};
        --movesLeft_;
    }
    return verdict;
}

} // namespace gemsort
