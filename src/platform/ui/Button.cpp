/*
 * Sends a pointer click and a submit through one press, which raises onClick only while the
 * control is interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflect.h"

namespace engine {

void Button::press() {
    if (isInteractable()) {
        onClick.invoke();
    }
}

void Button::onPointerClick(const PointerEvent&) {
    press();
}

void Button::onSubmit() {
    press();
}

void Button::reflect(Reflector& r) {
    reflectSelectable(r);
    r.field("onClick", onClick);
}

} // namespace engine
