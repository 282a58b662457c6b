#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {

// Moves the object's world position to `end` in `jumps` hops, each a
// parabola rising `height` units above the straight line (a negative height
// bows downwards). The easing shapes the time along the path, not the path.
Tween jumpTo(Object& object, Vec3 end, float height, int jumps, float duration);

} // namespace engine
