#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A control that acts when tapped: the press and the release both over it
// (a press dragged off and released elsewhere does nothing), or Enter / A
// while it is selected.
class Button : public Behaviour<Button, Selectable>, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "Button";

    Event<> onClick;

    void onPointerClick(const PointerEvent& event) override;
    void onSubmit() override;

    void reflect(Reflector& r) override;

private:
    void press();
};

} // namespace engine
