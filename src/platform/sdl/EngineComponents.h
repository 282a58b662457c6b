#pragma once

#include <memory>

namespace engine {

class FontTable;
class Services;

// Tells the scene-file reader of `services` about the engine's own component
// types (sound sources, scene tweens, interface components) and registers
// the engine's asset loaders there. The launcher calls it before the game
// registers its types.
void registerEngineComponents(Services& services);

// The font table of the assets folder of `services`, read once per run: the
// asset loader and every renderer share it.
std::shared_ptr<const FontTable> engineFonts(Services& services);

} // namespace engine
