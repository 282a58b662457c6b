#include "puzzle/SortingGame.h"

#include "menu/MainMenuManager.h"

namespace gemsort {
namespace {

int64_t chosenLevelId() {
    return static_cast<int64_t>(MainMenuManager::puzzleNum) + 1;
}

} // namespace

LevelStatement SortingGame::GetLevelDetails() {
    if (!MainMenuManager::dbconn) {
        return LevelStatement("the level database is not open");
    }
    return MainMenuManager::dbconn->selectLevel(chosenLevelId());
}

std::optional<IntList> SortingGame::ConvertStringToIntArray(std::string_view inputStr) {
    return parseIntList(inputStr);
}

std::optional<IntMatrix> SortingGame::ConvertStringTo2DArray(std::string_view inputStr, bool isGrid) {
    return parseIntMatrix(inputStr, isGrid);
}

std::optional<LevelError> SortingGame::ReadLevelDetails() {
    auto reader = GetLevelDetails();
    auto result = readLevelRecord(reader, chosenLevelId());
    reader.close();
    if (result.error) {
        return result.error;
    }
    auto& puzzle = result.record.puzzle;
    pattern = std::move(result.record.pattern);
    slots = puzzle.slots;
    startState = std::move(puzzle.start);
    endState = std::move(puzzle.goal);
    numMoves = puzzle.moveLimit;
    maxMoves = puzzle.moveLimit;
    pathMatrix = std::move(puzzle.paths);
    return std::nullopt;
}

} // namespace gemsort
