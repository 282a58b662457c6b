#include "platform/ui/Selectable.h"

#include "platform/core/Argument.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && ScreenGroup::interactableAt(object());
}

bool Selectable::invokeOperation(std::string_view operation, const Argument& argument) {
    if (operation == "setInteractable") {
        interactable = argument.asBool();
        return true;
    }
    return false;
}

void Selectable::reflectSelectable(Reflector& r) {
    r.field("interactable", interactable);
    r.field("navigable", navigable);
}

} // namespace engine
