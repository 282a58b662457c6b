/*
 * Decides whether a control may act now, climbing through the screen groups only once its own
 * checks pass, and registers the fields controls share.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && ScreenGroup::interactableAt(object());
}

void Selectable::reflectSelectable(Reflector& r) {
    r.field("interactable", interactable);
    r.field("navigable", navigable);
    r.operation("setInteractable", &Selectable::setInteractable);
}

} // namespace engine
