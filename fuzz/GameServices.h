#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {
class Services;
}

namespace fuzz {

// The services of a game run in memory, with every component type and asset
// loader the game registers and its log silenced: made on first use and kept
// for the whole fuzzing process, as each input is one more file the game
// reads in the same run.
engine::Services& gameServices();

} // namespace fuzz

namespace fuzz {

// Reads the input as a scene file, or as a prefab file, with the game's
// services.
void readObjectFile(const uint8_t* data, std::size_t size, bool scene);

} // namespace fuzz
