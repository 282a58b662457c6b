#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

class b2Body;

namespace engine {

// How a body moves: pushed by gravity and contacts, moved only by code
// (it still pushes dynamic bodies), or never.
enum class BodyType { Dynamic, Kinematic, Static };

const std::vector<std::string>& bodyTypeNames();

// A body of the physics world on its object: the object follows the body
// after every physics step, and a body whose object was moved by anything
// else (code, a tween, a layout) is moved there before the next step, with
// its velocity kept. The colliders on the same object give it its shape.
// Bodies never turn: the engine draws objects unrotated.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    static constexpr const char* kTypeName = "Rigidbody";

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    // Kinematic holds the body still where it is, until it is made dynamic
    // again; the two calls a board makes to hold pieces and let them go.
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // Metres per second; nothing before the body is in the world.
    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSecond);
    // The body's origin (its object's pivot) in metres.
    Vec2 position() const;
    // Moves the body and its object at once, keeping the velocity.
    void setPosition(Vec2 metres);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    // Kilograms, whatever the shapes: a dynamic body weighs this with one
    // collider, several or none.
    float mass() const { return mass_; }
    void setMass(float kilograms);

    void reflect(Reflector& r) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // The simulation's body while this component is enabled; a copy of the
    // component starts without one.
    struct BodyRef {
        b2Body* body = nullptr;
        BodyRef() = default;
        BodyRef(const BodyRef&) {}
        BodyRef& operator=(const BodyRef&) = delete;
    };

    // Gives the simulation's body this component's mass again; the
    // simulation recomputes it from the shapes whenever they change.
    void applyMass() const;

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    BodyRef body_;
    // Where the physics world last put the object, in canvas units: an
    // object found anywhere else was moved by something else.
    Vec2 placed_;
};

} // namespace engine
