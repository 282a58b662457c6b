#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenTarget.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// How a scene-configured tween reaches a property of its object, by the
// name scene files use. Vector properties go through the vector fields (a
// two-axis one through x and y, a float through x); colour properties
// through the colour fields.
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

// The properties scene-configured tweens know, one table per run (reached as
// services.part<SceneTweenProperties>()): the object's layout properties
// from the start; the parts that add images, texts or audio sources register
// theirs ("alpha", "color", ...) at start-up.
class SceneTweenProperties : public ServicePart {
public:
    SceneTweenProperties();

    // Adds or replaces a property.
    void add(std::string name, SceneTweenProperty property);
    // Null for a name nobody registered.
    const SceneTweenProperty* find(std::string_view name) const;

private:
    std::map<std::string, SceneTweenProperty, std::less<>> properties_;
};

} // namespace engine
