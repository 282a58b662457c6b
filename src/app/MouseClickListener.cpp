#include "app/MouseClickListener.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputRouter.h"

namespace gemsort {

void MouseClickListener::onPointerDown(const engine::PointerEvent& event) {
    // The mouse or the first finger; a second finger resting on the screen
    // makes no move.
    if (event.pointer != engine::InputRouter::kMouse && event.pointer != 0) {
        return;
    }
    if (auto* picture = getComponent<engine::Graphic>()) {
        picture->material = highlighted;
    }
    SlotBoard* board = controller.get();
    if (!board) {
        return;
    }
    if (board->prevSlot != -1) {
        board->MoveTo(slotNumber);
        board->prevSlot = -1;
    } else {
        board->prevSlot = slotNumber;
    }
}

void MouseClickListener::reflect(engine::Reflector& r) {
    r.field("slotNumber", slotNumber);
    r.field("highlighted", highlighted);
    r.field("controller", controller);
}

} // namespace gemsort
