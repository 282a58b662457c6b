#pragma once

namespace engine {
class Services;
} // namespace engine

namespace gemsort {

// Tells the scene-file reader of `services` about the localisation
// components, so scenes and prefabs can name them. Called once at start-up.
void registerLocalisationComponents(engine::Services& services);

} // namespace gemsort
