#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off control (a mute switch, a list entry) flipped by a tap or by
// Enter / A while selected.
class Toggle : public Behaviour<Toggle, Selectable>, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "Toggle";

    // The check mark: drawn while the toggle is on.
    Handle<Graphic> graphic;
    // The new state, after every change.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEvent& event) override;
    void onSubmit() override;

    void reflect(Reflector& r) override;
    // "setIsOn" with a bool, and the selectable's.

protected:
    void awake() override { showGraphic(); }

private:
    void flip();
    void showGraphic();

    bool isOn_ = false;
};

} // namespace engine
