#include "UiFixture.h"

#include "platform/ui/Camera.h"

namespace uitest {
namespace {

using engine::Vec2;

// A window 1000 x 500 at the canvas's middle looking at a view laid out
// round its own origin: an orthographic size of 250 shows it at scale 1.
class Cameras : public UiTest {
public:
    Cameras() {
        window = &box("window", {1170, 540}, {1000, 500});
        view = &box("view", {1170, 540}, {4000, 2000}, window);
        camera = window->addComponent<engine::Camera>();
        camera->view = view->handle();
        camera->orthographicSize = 250;
    }
    // Where a point of the view's layout is drawn on the canvas.
    Vec2 shown(Vec2 point) const {
        const auto p = view->worldPosition();
        const float s = view->worldScale().x;
        return {p.x + point.x * s, p.y + point.y * s};
    }
    engine::Object* window = nullptr;
    engine::Object* view = nullptr;
    engine::Camera* camera = nullptr;
};

// The camera's position is shown at the window's middle, and the point under
// a canvas point is found back.
TEST_F(Cameras, ShowsItsPositionAtTheMiddle) {
    camera->position = {300, -100};
    frames(1);
    EXPECT_NEAR(shown({300, -100}).x, 1170, 1e-3f);
    EXPECT_NEAR(shown({300, -100}).y, 540, 1e-3f);
    const Vec2 under = camera->screenToWorld({1270, 590});
    EXPECT_NEAR(under.x, 400, 1e-3f);
    EXPECT_NEAR(under.y, -50, 1e-3f);
}

// Half the orthographic size shows half as much, twice as large.
TEST_F(Cameras, SmallerSizeZoomsIn) {
    camera->position = {0, 0};
    camera->orthographicSize = 125;
    frames(1);
    EXPECT_FLOAT_EQ(view->localScale().x, 2);
    const Vec2 under = camera->screenToWorld({1270, 540});
    EXPECT_NEAR(under.x, 50, 1e-3f);
    EXPECT_NEAR(shown({50, 0}).x, 1270, 1e-3f);
}

} // namespace
} // namespace uitest
