#pragma once

#include "platform/core/Math.h"

namespace engine {

// One pointer (the mouse or a finger) as a handler sees it, in canvas
// reference units.
struct PointerEvent {
    int pointer = 0;
    Vec2 position;
    // Where this press began.
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
};

// What a component can take from the input router. The router hands each
// event to the first object, from the one under the pointer up through its
// parents, that has a component taking that kind, and there to every
// enabled component that does.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that took the press when the pointer lifts (or when a
// drag of something else takes the press over).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

// Sent when the pointer lifts over the same object it went down on.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

// A press that moves far enough becomes a drag of the first object up the
// chain that takes drags; that object gets the whole drag.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // At the press, before it is known whether it will become a drag.
    virtual void onPotentialDrag(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent& event) = 0;
    virtual void onDrag(const PointerEvent& event) = 0;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

// A turn of the mouse wheel over the object, or of a touchpad's two-finger
// scroll: `event.delta` is the turn in notches, x to the right, y away from
// the player. It goes to the first object under the pointer, up through its
// parents, that takes it.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEvent& event) = 0;
};

// The selected object's answer to Enter or the controller's A button.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void onSubmit() = 0;
};

} // namespace engine
