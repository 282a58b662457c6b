#pragma once

#include <filesystem>

namespace engine {

// Makes the interface's component types known to scene files by name.
void registerUiComponents();

// Everything the interface registers at start-up: its component types, its
// asset loaders over the assets folder and its scene tween properties.
void registerUi(const std::filesystem::path& assets);

} // namespace engine
