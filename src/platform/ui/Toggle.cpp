/*
 * Keeps an on/off state and its check mark in step. Clicks and submits both go through flip, which
 * does nothing unless the control is interactable; setIsOn has no such check.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflect.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // State and graphic are updated before the event, so listeners that query the toggle see the
    // new state.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) {
        g->setEnabled(isOn_);
    }
}

void Toggle::flip() {
    if (isInteractable()) {
        setIsOn(!isOn_);
    }
}

void Toggle::onPointerClick(const PointerEvent&) {
    flip();
}

void Toggle::onSubmit() {
    flip();
}

void Toggle::reflect(Reflector& r) {
    reflectSelectable(r);
    r.field("isOn", isOn_);
    r.field("graphic", graphic);
    r.field("onValueChanged", onValueChanged);
    r.operation("setIsOn", &Toggle::setIsOn);
}

} // namespace engine
