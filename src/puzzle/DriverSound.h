#pragma once

#include "platform/core/Handle.h"

#include <cstddef>
#include <string_view>

namespace engine {
class World;
}

namespace gemsort {

class SortingGame;
class SoundManager;

// The object the puzzle driver sits on; the shell's components find it by
// this name.
inline constexpr const char* kDriverObjectName = "Sorting Game Script";

// In the puzzle scene, takes its driver into `driver` when unset; false
// outside the puzzle scene.
bool takePuzzleDriver(engine::World& world, engine::Handle<SortingGame>& driver);

// Plays entry `entry` of the puzzle driver's clips with first priority, for
// the controls beside the board (pause, how to play). Nothing outside the
// puzzle scene; a driver object without a driver, or a driver without that
// entry, is logged under `who`.
void playDriverSound(engine::World& world, engine::Handle<SortingGame>& driver,
                     engine::Handle<SoundManager>& sound, std::size_t entry, std::string_view who);

} // namespace gemsort
