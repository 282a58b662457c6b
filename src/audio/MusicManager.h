#pragma once

#include "platform/core/Handle.h"

namespace engine {
class World;
} // namespace engine

namespace gemsort {

class SoundManager;

// The sound manager a shell component plays through: `bound` when set, else
// the one on the persistent object tagged "music" in `world`, which is then
// kept in `bound`. Null, after a line in the world's log, when neither exists.
SoundManager* musicManager(engine::World& world, engine::Handle<SoundManager>& bound);

// The sound manager on the object tagged "music" in `world`, or null without
// a word: for components that run silently without one.
SoundManager* taggedMusicManager(const engine::World& world);

} // namespace gemsort
