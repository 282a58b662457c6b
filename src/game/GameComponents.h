#pragma once

namespace gemsort {

// Tells the scene-file reader about every component type of the game, so
// scenes and prefabs can name them. Called once at start-up, before any file
// is read.
void registerGameComponents();

} // namespace gemsort
