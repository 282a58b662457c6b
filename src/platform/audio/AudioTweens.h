#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace engine {

// A tween of a source's volume from its value at the start to `to` (0..1). It
// belongs to the source: it stops with it and answers completeTweens /
// killTweens on it. Other tweens of the same volume are left running.
Tween fadeVolume(AudioSource& source, float to, float duration);

} // namespace engine
