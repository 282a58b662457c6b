#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

// An orthographic view onto a scene wider or taller than its window: the
// camera's object is the window and `view` (one of its children) is what it
// looks at. The camera stands over `position`, a point of the view's own
// layout, which it shows at the window's middle; its orthographic size is
// half the window's height measured in the view's units, so a larger size
// shows more of the view, smaller. Each frame the view is placed and scaled
// to match.
class Camera : public Behaviour<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";

    Handle<Object> view;
    Vec2 position{};
    float orthographicSize = 540;

    // The point of the view's layout under a point of the canvas.
    Vec2 screenToWorld(Vec2 canvasPoint) const;
    // Places and scales the view for the current position and size.
    void apply();

    void reflect(Reflector& r) override;

protected:
    void update() override { apply(); }

private:
    // The view's scale: window half-height over the orthographic size.
    float zoom() const;
};

} // namespace engine
