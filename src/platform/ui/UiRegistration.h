#pragma once

#include <filesystem>

namespace engine {

class Services;

// Makes the interface's component types known to the scene files of
// `services` by name.
void registerUiComponents(Services& services);

// Everything the interface registers with `services` at start-up: its
// component types, its asset loaders over the assets folder and its scene
// tween properties.
void registerUi(Services& services, const std::filesystem::path& assets);

} // namespace engine
