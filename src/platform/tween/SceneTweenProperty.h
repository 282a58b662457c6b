#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenTarget.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// How a scene-configured tween reaches a property of its object, by the
// name scene files use. Vector properties go through the vector fields (a
// two-axis one through x and y, a float through x); colour properties
// through the colour fields. The engine knows the object's layout
// properties; the parts that add images, texts or audio sources register
// theirs ("alpha", "color", ...) at start-up.
struct SceneTweenProperty {
    enum class Kind { Vector, Color };
    Kind kind = Kind::Vector;
    std::function<Vec3(Object&)> readVector;
    std::function<void(Object&, Vec3)> writeVector;
    std::function<Color(Object&)> readColor;
    std::function<void(Object&, Color)> writeColor;
    // What the tween belongs to (a component of the object, say); the
    // object itself when unset.
    std::function<TweenTarget(Object&)> owner;
};

// Adds or replaces a property.
void registerSceneTweenProperty(std::string name, SceneTweenProperty property);
// Null for a name nobody registered.
const SceneTweenProperty* findSceneTweenProperty(std::string_view name);

} // namespace engine
