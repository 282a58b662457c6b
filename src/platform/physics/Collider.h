#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Fixture;

namespace engine {

class Rigidbody;

// The shape a collider gives its object's rigid body, in metres, centred on
// the collider's offset from the body's origin.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    // A box's full width and height.
    Vec2 size;
    float radius = 0;
};

// What box and circle colliders share: a shape on the rigid body of their
// object, solid or a trigger that bodies pass through and that reports who
// entered it (see TriggerListener). An enabled collider's shape goes into
// the world at the next physics step, with the settings it has then;
// disabling the collider takes the shape out at once, until it is enabled
// again.
class Collider : public Component {
public:
    bool isTrigger = false;
    // From the object's pivot, in metres.
    Vec2 offset;
    float friction = 0.4f;
    // 0 stops dead on landing, 1 bounces back as high.
    float restitution = 0;

    virtual ColliderShape shape() const = 0;

    // The body on this object the shape belongs to, when there is one.
    Rigidbody* attachedRigidbody() const;

protected:
    void reflectCollider(Reflector& r);
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    // The simulation's shape while this collider is in the world; a copy of
    // the component starts without one.
    struct FixtureRef {
        b2Fixture* fixture = nullptr;
        FixtureRef() = default;
        FixtureRef(const FixtureRef&) {}
        FixtureRef& operator=(const FixtureRef&) = delete;
    };
    FixtureRef fixture_;
    bool reportedAlone_ = false;
};

} // namespace engine
