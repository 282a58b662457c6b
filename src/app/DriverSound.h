#pragma once

#include "platform/core/Handle.h"

#include "base/PuzzleSound.h"

#include <string_view>

namespace engine {
class World;
}

namespace gemsort {

class PuzzleDriver;
class SoundManager;

// In the puzzle scene, takes its driver into `driver` when unset; false
// outside the puzzle scene.
bool takePuzzleDriver(engine::World& world, engine::Handle<PuzzleDriver>& driver);

// Plays entry `entry` of the puzzle driver's clips with first priority, for
// the controls beside the board (pause, how to play). Nothing outside the
// puzzle scene; a driver object without a driver, or a driver without that
// entry, is logged under `who`.
void playDriverSound(engine::World& world, engine::Handle<PuzzleDriver>& driver,
                     engine::Handle<SoundManager>& sound, PuzzleSound entry, std::string_view who);

} // namespace gemsort
