/*
 * Carries an object in a straight line to the end marker again and again, in one of two ways
 * chosen by UseTween. Either start hands the motion to an endless tween, or it records where the
 * trip begins and how long it is, and fixedUpdate places the object by the share of the trip
 * covered so far.
 */
#include "menu/AnimationAnchors.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/tween/ObjectTweens.h"

#include <algorithm>
#include <cmath>

namespace gemsort {
namespace {

float distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

void AnimationAnchors::start() {
    const engine::Object* end = endMarker.get();
    if (!end) {
        return;
    }
    if (UseTween) {
        engine::moveLocalX(object(), end->localPosition().x, speed)
            .setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Restart);
        return;
    }
    StartPosition = object().localPosition();
    journeyLength = distance(StartPosition, end->localPosition());
}

void AnimationAnchors::fixedUpdate() {
    const engine::Object* end = endMarker.get();
    if (UseTween || !end) {
        return;
    }
    // Holds the seconds spent on the current trip, not a moment on the clock.
    startTime += world().time().fixedDeltaTime;
    const engine::Vec3 to = end->localPosition();
    // At speed 2 over a length of 10, 3 seconds give 6 / 10 = 0.6 of the way. A trip of no length
    // counts as finished, which also avoids dividing by zero.
    const float share = journeyLength > 0 ? std::min(1.0f, startTime * speed / journeyLength) : 1.0f;
    object().setLocalPosition(StartPosition + (to - StartPosition) * share);
    // Arrived: the next trip starts at the start marker. (Arrival is the
    // share reaching 1; a position read back through the layout may differ
    // from the marker's by a rounding.)
    const engine::Object* begin = startMarker.get();
    // Without a start marker the share stays at 1 and the object rests at the end marker.
    if (begin && share >= 1) {
        StartPosition = begin->localPosition();
        object().setLocalPosition(StartPosition);
        // Measured anew, since the first trip may have begun away from the start marker.
        journeyLength = distance(StartPosition, to);
        startTime = 0;
    }
}

void AnimationAnchors::reflect(engine::Reflector& r) {
    r.field("startMarker", startMarker);
    r.field("endMarker", endMarker);
    r.field("speed", speed);
    r.field("UseTween", UseTween);
    r.field("StartPosition", StartPosition);
    r.field("startTime", startTime);
    r.field("journeyLength", journeyLength);
}

} // namespace gemsort
