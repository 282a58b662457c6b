#pragma once

#include "base/LevelDatabase.h"

#include <cstdint>
#include <memory>

namespace gemsort {

// The state that outlives every scene: which puzzle was chosen and the level
// database it is read from. The menu manager inherits it, so the game spells
// these MainMenuManager::puzzleNum and so on, while the puzzle reaches them
// here without knowing the menu. Not persisted.
struct LevelSelection {
    // The one open connection to the working copy of the level database. Empty
    // before the first ConnectDatabase, after CloseDatabase and when the
    // working copy could not be opened.
    static inline std::unique_ptr<LevelDatabase> dbconn;

    // Level index of the chosen puzzle, 0-based across all villages; the
    // puzzle's database key is one more.
    static inline int32_t puzzleNum = 0;

    // Village index of the chosen puzzle.
    static inline int32_t mainLevelNum = 0;

    // Set while a level-button tap is being processed, so further taps are
    // ignored until the progress or the scene change is done.
    static inline bool LevelClicked = false;

    // Level index of the last puzzle; the end game follows it.
    static constexpr int32_t kLastPuzzle = 99;
};

} // namespace gemsort
