#pragma once

namespace engine {

// Tells the scene-file reader about the engine's own component types (sound
// sources, scene tweens, interface components) and registers the engine's
// asset loaders. The launcher calls it before the game registers its types.
void registerEngineComponents();

} // namespace engine
