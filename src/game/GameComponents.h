#pragma once

namespace engine {
class Services;
} // namespace engine

namespace gemsort {

// Tells the scene-file reader of `services` about every component type of
// the game, so scenes and prefabs can name them. Called once at start-up,
// before any file is read.
void registerGameComponents(engine::Services& services);

} // namespace gemsort
