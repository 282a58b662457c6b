#pragma once

#include <optional>
#include <string_view>

namespace gemsort {

// The story cutscene that follows a solved puzzle, by the puzzle number the
// player saw (the level index + 1, as stored under "curLevel"); nothing for
// a puzzle the story does not pause after.
std::optional<std::string_view> cutsceneAfterPuzzle(int curLevel);

} // namespace gemsort
