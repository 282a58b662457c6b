#pragma once

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

// Which way up the device is held; the game only tells the two landscapes
// apart.
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

// The screen the canvas is shown on: its size in pixels and its orientation.
// The backend sets both; headless runs keep a screen of the reference size.
class Screen : public Subsystem {
public:
    static Screen& of(World& world) { return world.subsystem<Screen>(); }

    Vec2 size() const { return size_; }
    void setSize(Vec2 pixels) { size_ = pixels; }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

private:
    Vec2 size_ = World::kReferenceSize;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

// A point of the screen in pixels (x right, y down from the top-left
// corner) in the canvas's reference units (x right, y up from the
// lower-left corner), which is what the input router takes.
Vec2 screenToCanvas(World& world, Vec2 pixels);

} // namespace engine
