#pragma once

#include "platform/core/Math.h"

namespace engine {

class Object;
class World;

// What lies under a point of the canvas.
struct RaycastHit {
    // The topmost object whose graphic is a raycast target and whose screen
    // groups all block input; null when the point is over nothing.
    Object* object = nullptr;
    // Whether every group above it is interactable. A hit that is not
    // still covers what lies beneath, but takes no input itself.
    bool interactable = false;
};

// Whether the point lies within the object's rectangle on the canvas, edges
// included, whichever way round its scale turns it.
bool inside(const Object& o, Vec2 p);

// Objects are drawn in hierarchy order, so the topmost is the last one met
// going through the scene parents first, later siblings after earlier ones.
// Inactive objects, disabled graphics, objects under a group that does not
// block input or under a disabled PointerInput, and points outside an
// enclosing RectMask are passed over.
RaycastHit raycast(const World& world, Vec2 point);

} // namespace engine
