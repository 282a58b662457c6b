#pragma once

#include "puzzle/LevelText.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gemsort {

// A pillar never holds more gems than this.
inline constexpr int32_t kMaxGems = 16;

// The move counter shows three digits; a larger limit can only be damaged data,
// and the move log is sized by it.
inline constexpr int32_t kMaxMoveLimit = 999;

// The fixed data of one puzzle as the level record gives it. The lists may be
// longer than `slots` and the matrix larger; only the first `slots` pillars
// take part.
struct Puzzle {
    int32_t slots = 0;
    IntList start;
    IntList goal;
    IntMatrix paths;
    int32_t moveLimit = 0;

    // At least one pillar, enough entries for `slots` pillars, every count
    // within 0 to kMaxGems and a limit within 0 to kMaxMoveLimit: what the model
    // and the solver rely on.
    bool wellFormed() const;
};

// The answer to a move attempt from pillar a to pillar b.
enum class MoveVerdict {
    Legal,
    SourceEmpty,     // a holds no gem
    SourceShort,     // a holds fewer gems than the path carries
    DestinationFull, // b would hold more than kMaxGems
    NoPath,          // nothing is carried from a to b
    Deselected,      // a = b with no path onto itself: the player let go of the pillar
    Unplayable,      // no move is left, or a pillar is not on the board
};

// The message the player sees for a refusal, as a text id; empty for a legal
// move and for the two silent verdicts.
std::string_view refusalTextId(MoveVerdict verdict);

// Gems one move carries from a to b; the sign of the entry means nothing, and
// a pair outside the matrix carries nothing.
int64_t carriedCount(const IntMatrix& paths, int a, int b);

// The move rule on bare counts, shared by the board and the solver. a and b
// must be pillars of `counts`.
MoveVerdict judgeMove(std::span<const int32_t> counts, const IntMatrix& paths, int a, int b);

// One move: source and destination pillar. The move log and the solver's
// solutions are lists of these.
struct Move {
    int32_t from = 0;
    int32_t to = 0;
    bool operator==(const Move&) const = default;
};

// The board of one puzzle while it is played: counts, moves left and the move
// log. It knows nothing of scenes, so the rules can be played and checked alone.
class BoardModel {
public:
    // `puzzle` must be well formed.
    explicit BoardModel(const Puzzle& puzzle);

    int pillars() const { return static_cast<int>(counts_.size()); }
    // The counts of the `pillars()` pillars at the start, now and in the goal.
    const IntList& start() const { return start_; }
    const IntList& counts() const { return counts_; }
    const IntList& goal() const { return goal_; }
    // The path matrix as the puzzle gave it, extra rows and columns included.
    const IntMatrix& paths() const { return paths_; }
    int32_t movesLeft() const { return movesLeft_; }
    int32_t maxMoves() const { return maxMoves_; }
    // maxMoves rows, all (0, 0) at the start; row k is the (k+1)-th legal move.
    const std::vector<Move>& moveLog() const { return moveLog_; }

    int64_t carried(int a, int b) const { return carriedCount(paths_, a, b); }
    // What an attempt from a to b would answer, without making it.
    MoveVerdict judge(int a, int b) const;
    // Makes the move when it is legal; otherwise nothing changes.
    MoveVerdict attempt(int a, int b);

    bool solved() const { return counts_ == goal_; }
    // The state the out-of-moves popup reports: unsolved with no move left.
    bool outOfMoves() const { return !solved() && movesLeft_ == 0; }

private:
    IntList start_;
    IntList counts_;
    IntList goal_;
    IntMatrix paths_;
    int32_t maxMoves_;
    int32_t movesLeft_;
    std::vector<Move> moveLog_;
};

} // namespace gemsort
