#pragma once

#include "puzzle/LevelDatabase.h"
#include "puzzle/LevelRecord.h"
#include "puzzle/LevelText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gemsort {

// The puzzle driver: holds the board of the chosen level, read from the level
// database through the menu manager's connection.
class SortingGame {
public:
    // Name of the board layout; the board and its goal picture are the
    // resources named after it.
    std::string pattern;
    // Number of pillars on the board.
    int32_t slots = 0;
    // Gem count of each pillar at the start, pillar 0 first.
    IntList startState;
    // Gem count of each pillar that solves the puzzle.
    IntList endState;
    // Moves left; starts at the limit.
    int32_t numMoves = 0;
    // The move limit.
    int32_t maxMoves = 0;
    // Entry [a][b]: gems one move carries from pillar a to pillar b, 0 for none.
    IntMatrix pathMatrix;

    // A reader positioned before the row of level `puzzleNum` + 1. Without an
    // open connection it yields no row and says why.
    LevelStatement GetLevelDetails();

    // The list and matrix texts of the level record; nothing when malformed.
    static std::optional<IntList> ConvertStringToIntArray(std::string_view inputStr);
    static std::optional<IntMatrix> ConvertStringTo2DArray(std::string_view inputStr, bool isGrid);

    // Reads the chosen level's record into the fields above and closes the
    // reader. On a missing row, a column of the wrong kind or a malformed text
    // the fields stay as they were and the error names the level and column.
    std::optional<LevelError> ReadLevelDetails();
};

} // namespace gemsort
