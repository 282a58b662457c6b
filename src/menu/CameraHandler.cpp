/*
 * Pans the camera with one finger and zooms it with two. Each frame update compares the touches,
 * in world coordinates, with the positions kept from the frame before, then stores the new ones
 * for the next.
 */
#include "menu/CameraHandler.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Camera.h"
#include "platform/ui/InputRouter.h"

#include <cmath>

namespace gemsort {
namespace {

float length(engine::Vec2 v) {
    return std::hypot(v.x, v.y);
}

} // namespace

void CameraHandler::update() {
    const engine::Object* holder = CameraObject.get();
    auto* camera = holder ? holder->getComponent<engine::Camera>() : nullptr;
    const auto& touches = engine::InputRouter::of(world()).touches();
    if (touches.empty()) {
        // Done ahead of the camera check, so lifting all fingers ends a zoom even while there is
        // no camera.
        isZooming = false;
    }
    if (!camera) {
        return;
    }
    // StartPosition is not refreshed during a pinch, so a finger left over from one must not pan:
    // the camera would jump.
    if (touches.size() == 1 && !isZooming) {
        const engine::Touch& finger = touches[0];
        if (finger.phase == engine::TouchPhase::Moved) {
            // Keeps the grabbed point under the finger: held at world x 5 and now over 7, the
            // camera moves by -2.
            camera->position = camera->position - (camera->screenToWorld(finger.position) - StartPosition);
            camera->apply();
        }
        // Taken after the move, because the same screen point now lies over another world point.
        StartPosition = camera->screenToWorld(finger.position);
    } else if (touches.size() == 2) {
        // The second touch alone drives the zoom; when just the first moves, the stored positions
        // are refreshed and the size stays.
        if (touches[1].phase == engine::TouchPhase::Moved) {
            isZooming = true;
            DragNewPosition = camera->screenToWorld(touches[1].position);
            const float moved = length(DragNewPosition - DragStartPosition);
            const float apart = length(DragNewPosition - Finger0Position);
            // If the second finger moves 1 unit closer, from 4 apart to 3, a size of 5 becomes 6
            // and more of the world shows; moving apart shrinks the size.
            camera->orthographicSize += apart < DistanceBetweenFingers ? moved : -moved;
            camera->apply();
        }
        DragStartPosition = camera->screenToWorld(touches[1].position);
        Finger0Position = camera->screenToWorld(touches[0].position);
        // Measured at the size just set, as the next frame will measure: a
        // zoom changes the view's distance between fingers that stay still.
        DistanceBetweenFingers = length(DragStartPosition - Finger0Position);
    }
}

void CameraHandler::reflect(engine::Reflector& r) {
    r.field("CameraObject", CameraObject);
    r.field("StartPosition", StartPosition);
    r.field("DragStartPosition", DragStartPosition);
    r.field("DragNewPosition", DragNewPosition);
    r.field("Finger0Position", Finger0Position);
    r.field("DistanceBetweenFingers", DistanceBetweenFingers);
    r.field("isZooming", isZooming);
}

} // namespace gemsort
