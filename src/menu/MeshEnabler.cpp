/*
 * Sets the decoration's active state each frame from the alpha of up to three screen groups,
 * keeping no state between frames.
 */
#include "menu/MeshEnabler.h"

#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {

// With only its screen bound, the decoration follows that screen alone.
void MeshEnabler::update() {
    const engine::ScreenGroup* parent = ParentGroup.get();
    engine::Object* child = Child.get();
    // Without a parent screen or a child the decoration is left as it is.
    if (!parent || !child) {
        return;
    }
    const engine::ScreenGroup* other = OtherCondition.get();
    const engine::ScreenGroup* third = TheOtherOtherCondition.get();
    if (other && third) {
        // Any visible alpha counts: with the parent at 0.3 and both others at 0 the child is
        // shown, and one of them at 0.1 hides it.
        child->setActive(parent->alpha > 0 && other->alpha == 0 && third->alpha == 0);
    } else if (!other) {
        child->setActive(parent->alpha > 0);
    }
}

void MeshEnabler::reflect(engine::Reflector& r) {
    r.field("ParentGroup", ParentGroup);
    r.field("OtherCondition", OtherCondition);
    r.field("TheOtherOtherCondition", TheOtherOtherCondition);
    r.field("Child", Child);
    r.operation("Disable", &MeshEnabler::Disable);
}

} // namespace gemsort
