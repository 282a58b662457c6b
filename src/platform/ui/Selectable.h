#pragma once

#include "platform/core/Component.h"

namespace engine {

// A control the player can use and the keyboard or controller can select:
// buttons, toggles, sliders, dropdowns.
class Selectable : public Component {
public:
    bool interactable = true;
    // Arrow keys and the d-pad may move the selection onto it.
    bool navigable = true;

    // Its own flag, the screen groups above it, and being active and
    // enabled: what every control checks before it acts.
    bool isInteractable() const;

    // Also the data operation "setInteractable".
    void setInteractable(bool on) { interactable = on; }

protected:
    void reflectSelectable(Reflector& r);
};

} // namespace engine
