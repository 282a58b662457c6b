#pragma once

#include <memory>

namespace engine {

class FontTable;

// Tells the scene-file reader about the engine's own component types (sound
// sources, scene tweens, interface components) and registers the engine's
// asset loaders. The launcher calls it before the game registers its types.
void registerEngineComponents();

// The font table of the assets folder, read once: the asset loader and every
// renderer share it.
std::shared_ptr<const FontTable> engineFonts();

} // namespace engine
