/*
 * Ties a collider's presence in its world's physics to being enabled: onEnable adds the shape and
 * onDisable removes it. Concrete colliders call reflectCollider for the fields they share.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return getComponent<Rigidbody>();
}

void Collider::reflectCollider(Reflector& r) {
    r.field("isTrigger", isTrigger);
    r.field("offset", offset);
    r.field("friction", friction);
    r.field("restitution", restitution);
}

void Collider::onEnable() {
    PhysicsWorld::of(world()).addShape(*this);
}

void Collider::onDisable() {
    PhysicsWorld::of(world()).removeShape(*this);
}

} // namespace engine
