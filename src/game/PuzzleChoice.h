#pragma once

namespace engine {
class Services;
} // namespace engine

namespace gemsort {

// Chooses puzzle number `number` (1 to 100, as the player sees it) the way a
// tap on its map button does: the level and its village become the chosen
// ones, and the level database of the run's folders is opened if the menu
// has not opened it yet. False for a number the game does not have. --level
// and play scripts use it to start a puzzle without the map.
bool choosePuzzle(engine::Services& services, int number);

} // namespace gemsort
