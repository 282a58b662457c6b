#include "platform/ui/Camera.h"

#include "platform/core/Reflect.h"

namespace engine {
namespace {

// The middle of the camera's window on the canvas, where its view is centred.
Vec2 windowMiddle(const Object& window) {
    const auto c = window.worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

} // namespace

float Camera::zoom() const {
    return orthographicSize > 0 ? object().size().y / 2 / orthographicSize : 0.0f;
}

// The view's pivot is its layout's origin: the point `position` lies
// position * scale from it, so the pivot goes that far from the window's
// middle.
void Camera::apply() {
    Object* shown = view.get();
    const float k = zoom();
    if (!shown || k <= 0) {
        return;
    }
    shown->setLocalScale({k, k, 1});
    const Vec2 middle = windowMiddle(object());
    const float scale = k * object().worldScale().y;
    shown->setWorldPosition(
        {middle.x - position.x * scale, middle.y - position.y * scale, shown->worldPosition().z});
}

Vec2 Camera::screenToWorld(Vec2 canvasPoint) const {
    const Vec2 middle = windowMiddle(object());
    const float scale = zoom() * object().worldScale().y;
    if (scale <= 0) {
        return position;
    }
    return position + (canvasPoint - middle) * (1 / scale);
}

void Camera::reflect(Reflector& r) {
    r.field("view", view);
    r.field("position", position);
    r.field("orthographicSize", orthographicSize);
}

} // namespace engine
