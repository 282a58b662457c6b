#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

// Events of an object that is no control of its own: the moment a press
// lands on it (feedback that cannot wait for the release), and Enter / A
// while it is selected.
class EventTrigger : public Behaviour<EventTrigger>,
                     public PointerDownHandler,
                     public PointerClickHandler,
                     public SubmitHandler {
public:
    static constexpr const char* kTypeName = "EventTrigger";

    Event<> pointerDown;
    Event<> submit;
    // Raise pointerDown at the release instead, and only for a tap: on a map
    // or a list the player drags, a press may turn into a drag of the view,
    // and then the control under the finger must not act.
    bool waitForTap = false;

    void onPointerDown(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void onSubmit() override;

    void reflect(Reflector& r) override;
};

} // namespace engine
