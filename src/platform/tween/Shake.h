#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {

// How a shake moves: `vibrato` direction changes per second, each turning
// back by 180 degrees give or take up to `randomness` degrees (0: along one
// line, 180: any way), at most `strength` units from the rest position.
// With fade-out the swing shrinks steadily to nothing; with snapping the
// offsets are whole units.
struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};

// Shakes the object's local position about where it is, ending exactly
// where it started. The shake adds its offsets to the position, so a move
// of the same object running meanwhile goes on under it. It runs at even
// speed (linear easing) unless eased otherwise.
Tween shakePosition(Object& object, float duration, const ShakeSettings& settings);

} // namespace engine
