/*
 * Maps screen pixels to canvas units, scaling each axis separately and flipping y, so pixel row 0
 * becomes the canvas's top.
 */
#include "platform/ui/Screen.h"

namespace engine {

Vec2 screenToCanvas(World& world, Vec2 pixels) {
    const Vec2 screen = Screen::of(world).size();
    const Vec2 canvas = world.canvasSize();
    if (screen.x <= 0 || screen.y <= 0) {
        return pixels;
    }
    return {pixels.x * canvas.x / screen.x, (screen.y - pixels.y) * canvas.y / screen.y};
}

} // namespace engine
