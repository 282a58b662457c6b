#pragma once

#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {

// A routine's wait for a tween to end: `co_await waitForTween(t);` goes on
// in the first frame after the tween completed, was killed or lost its
// target (the next frame for an empty handle).
WaitAwaiter waitForTween(const Tween& tween);

} // namespace engine
