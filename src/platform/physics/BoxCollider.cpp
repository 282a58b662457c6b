/*
 * Describes the box to physics with radius 0 and reflects its size after the shared collider
 * fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflect.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    return {.kind = ColliderShape::Kind::Box, .size = size, .radius = 0};
}

void BoxCollider::reflect(Reflector& r) {
    reflectCollider(r);
    r.field("size", size);
}

} // namespace engine
