/*
 * Passes a Rigidbody's settings on to its Box2D body, which exists only while the component is
 * enabled. The setters for type, gravity scale and mass store the value first and then update a
 * live body, so values set earlier are picked up when PhysicsWorld::addBody creates it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// The names must stay in the order of BodyType's values.
const std::vector<std::string>& bodyTypeNames() {
    static const std::vector<std::string> names{"Dynamic", "Kinematic", "Static"};
    return names;
}

void Rigidbody::setBodyType(BodyType type) {
    type_ = type;
    b2Body* body = body_.body;
    if (!body) {
        return;
    }
    body->SetType(box2d::toB2(type));
    // SetType makes Box2D recompute the mass from the shapes, which would lose the component's
    // own.
    applyMass();
    if (type == BodyType::Kinematic) {
        // Held where it is: a kinematic body would keep gliding at the speed
        // it had.
        body->SetLinearVelocity({0, 0});
    }
    body->SetAwake(type != BodyType::Static);
}

Vec2 Rigidbody::velocity() const {
    return body_.body ? box2d::fromB2(body_.body->GetLinearVelocity()) : Vec2{};
}

// Without a body the velocity is not remembered, so set it after the component is enabled.
void Rigidbody::setVelocity(Vec2 metresPerSecond) {
    if (b2Body* body = body_.body) {
        body->SetLinearVelocity(box2d::toB2(metresPerSecond));
        body->SetAwake(true);
    }
}

Vec2 Rigidbody::position() const {
    return body_.body ? box2d::fromB2(body_.body->GetPosition())
                      : PhysicsWorld::toMetres(object().worldPosition());
}

void Rigidbody::setPosition(Vec2 metres) {
    const Vec2 canvas = PhysicsWorld::toCanvas(metres);
    object().setWorldPosition({canvas.x, canvas.y, object().worldPosition().z});
    // Recording where the object ended up keeps the next step from taking this move for an outside
    // one.
    const Vec3 placed = object().worldPosition();
    placed_ = {placed.x, placed.y};
    if (b2Body* body = body_.body) {
        body->SetTransform(box2d::toB2(metres), 0);
        body->SetAwake(true);
    }
}

void Rigidbody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = body_.body) {
        body->SetGravityScale(scale);
    }
}

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms;
    applyMass();
}

void Rigidbody::applyMass() const {
    b2Body* body = body_.body;
    if (!body || type_ != BodyType::Dynamic) {
        return;
    }
    b2MassData data;
    data.mass = mass_;
    // The centre of mass stays at the pivot, whatever the colliders' offsets.
    data.center = {0, 0};
    data.I = 0;
    body->SetMassData(&data);
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(world()).addBody(*this);
}

void Rigidbody::onDisable() {
    PhysicsWorld::of(world()).removeBody(*this);
}

void Rigidbody::reflect(Reflector& r) {
    r.field("bodyType", type_, bodyTypeNames());
    r.field("gravityScale", gravityScale_);
    r.field("mass", mass_);
}

} // namespace engine
