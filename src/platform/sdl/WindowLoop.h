#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class World;

// Runs the world in a desktop window titled `title` until the player closes
// it, the game asks to quit, or `frames` frames have passed (0: no limit).
// The window opens at `firstSize` when given, else where the last run left it
// (kept in the data folder), else at a 16:9 size that fits the desktop; F11
// and Alt+Enter switch full screen on and off. Returns the process exit code;
// without a display it says so in one line (after the title, as the
// program's messages begin) and returns 1. With `frameTimes` named, presents
// do not wait for the display and each frame's time from the start of its
// update to the end of its present is written there when the run ends.
int runWindowed(World& world, const std::string& title, long long frames, std::optional<Vec2> firstSize,
                const std::filesystem::path& frameTimes = {});

} // namespace engine
