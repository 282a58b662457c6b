#pragma once

#include <string>

namespace engine {

class World;

// Runs the world in a desktop window titled `title` until the player closes
// it, the game asks to quit, or `frames` frames have passed (0: no limit).
// Returns the process exit code; without a display it says so in one line
// (after the title, as the program's messages begin) and returns 1.
int runWindowed(World& world, const std::string& title, long long frames);

} // namespace engine
