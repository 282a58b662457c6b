#include "platform/ui/FocusRing.h"

#include "platform/core/Reflect.h"
#include "platform/ui/InputRouter.h"

namespace engine {

bool FocusRing::focused() const {
    const InputRouter& input = InputRouter::of(world());
    const Object* selected = input.selected();
    return input.selectionShown() && selected && object().isAncestorOf(*selected);
}

void FocusRing::showRing(bool shown) {
    if (Object* picture = ring.get()) {
        picture->setActive(shown);
    }
}

// The selection changes between frames, as input arrives; a frame step
// shows the ring before the frame is drawn.
void FocusRing::update() {
    showRing(focused());
}

void FocusRing::onEnable() {
    showRing(focused());
}

void FocusRing::onDisable() {
    showRing(false);
}

void FocusRing::reflect(Reflector& r) {
    r.field("ring", ring);
}

} // namespace engine
