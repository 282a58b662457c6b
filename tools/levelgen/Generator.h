#pragma once

#include "Analysis.h"
#include "Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// Stamped into the database as its user_version. Raise it whenever the levels
// change, so that players' working copies are replaced by the new ones.
inline constexpr int32_t kContentVersion = 2;

// The number of villages on the map, and of levels across them (ids 1 to 100).
inline constexpr int kVillages = 8;
inline constexpr int kLevelCount = 100;

// One level as the database stores it.
struct Level {
    int village = 0;
    // 0-based place within the village.
    int villageLevel = 0;
    // The rule the level introduces; empty after the opening lessons.
    std::string lesson;
    Layout layout;
    gemsort::Puzzle puzzle;
    int32_t optimal = 0;
    Difficulty difficulty;
    std::string pattern;
};

struct Generation {
    std::vector<Level> levels;
    // Empty when every level was made.
    std::string error;
};

// The shipped levels, in map order: the same every time.
Generation generateLevels();

} // namespace levelgen
