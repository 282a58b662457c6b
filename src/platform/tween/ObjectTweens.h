#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {

// Tweens of a scene object's layout. Each belongs to the object: it stops
// when the object is destroyed and answers completeTweens / killTweens on
// it. The one-axis moves leave the other axes to whatever else moves them.

// The position in the parent's frame.
Tween moveLocal(Object& object, Vec3 to, float duration);
Tween moveLocalX(Object& object, float x, float duration);
Tween moveLocalY(Object& object, float y, float duration);
// The position in canvas space.
Tween moveWorld(Object& object, Vec3 to, float duration);
Tween moveWorldX(Object& object, float x, float duration);
Tween moveWorldY(Object& object, float y, float duration);
// The rectangle's offset from its anchors.
Tween moveAnchored(Object& object, Vec2 to, float duration);
Tween scaleTo(Object& object, Vec3 to, float duration);
// The same scale on all three axes.
Tween scaleTo(Object& object, float to, float duration);
// The rectangle's size beyond its anchors' box.
Tween sizeDeltaTo(Object& object, Vec2 to, float duration);

} // namespace engine
