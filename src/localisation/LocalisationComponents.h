#pragma once

namespace gemsort {

// Tells the scene-file reader about the localisation components, so scenes
// and prefabs can name them. Called once at start-up.
void registerLocalisationComponents();

} // namespace gemsort
