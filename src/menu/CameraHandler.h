#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace gemsort {

// Pans a camera with one finger and zooms it with two: the ground under the
// finger stays under it, and fingers moving apart bring the camera closer.
// Neither the pan nor the zoom is bounded.
class CameraHandler : public engine::Behaviour<CameraHandler> {
public:
    static constexpr const char* kTypeName = "CameraHandler";

    // The object that carries the camera.
    engine::Handle<engine::Object> CameraObject;
    // Points of the camera's view: under the panning finger last frame, under
    // the second finger last frame, under it now, and under the first finger.
    engine::Vec2 StartPosition{};
    engine::Vec2 DragStartPosition{};
    engine::Vec2 DragNewPosition{};
    engine::Vec2 Finger0Position{};
    float DistanceBetweenFingers = 0;
    // Two fingers are zooming; one finger left of them does not pan.
    bool isZooming = false;

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};

} // namespace gemsort
