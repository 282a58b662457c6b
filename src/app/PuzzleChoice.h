#pragma once

namespace gemsort {

// Chooses puzzle number `number` (1 to 100, as the player sees it) the way a
// tap on its map button does: the level and its village become the chosen
// ones. False for a number the game does not have. Play scripts use it to
// start a puzzle without the map.
bool choosePuzzle(int number);

} // namespace gemsort
