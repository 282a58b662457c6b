/*
 * Describes the disc to physics by its radius, leaving size at its default, and reflects that
 * radius.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/core/Reflect.h"

namespace engine {

ColliderShape CircleCollider::shape() const {
    return {.kind = ColliderShape::Kind::Circle, .size = {}, .radius = radius};
}

void CircleCollider::reflect(Reflector& r) {
    reflectCollider(r);
    r.field("radius", radius);
}

} // namespace engine
