/*
 * Turns pointer and submit input into two events. The waitForTap flag picks whether the press or
 * the click raises pointerDown, so a tap raises it once while the flag stays unchanged.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/Reflect.h"

namespace engine {

void EventTrigger::onPointerDown(const PointerEvent&) {
    if (!waitForTap) {
        pointerDown.invoke();
    }
}

void EventTrigger::onPointerClick(const PointerEvent&) {
    if (waitForTap) {
        pointerDown.invoke();
    }
}

void EventTrigger::onSubmit() {
    submit.invoke();
}

void EventTrigger::reflect(Reflector& r) {
    r.field("pointerDown", pointerDown);
    r.field("submit", submit);
    r.field("waitForTap", waitForTap);
}

} // namespace engine
