#pragma once

#include "platform/core/World.h"

#include <algorithm>

namespace engine {

// The length of one frame at the world's target frame rate: what headless
// runs and scripts step by, and what the window loop paces itself to.
inline double frameSeconds(const World& world) {
    return 1.0 / std::max(1, world.time().targetFrameRate);
}

} // namespace engine
