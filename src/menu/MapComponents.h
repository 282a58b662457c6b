#pragma once

namespace engine {
class Services;
} // namespace engine

namespace gemsort {

// Registers the village map's component types (the level buttons and their
// reveals, the scroller, the popups, the screen fitting and the drifting
// decorations) with the scene loader of `services`.
void registerMapComponents(engine::Services& services);

} // namespace gemsort
