#pragma once

#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <memory>

namespace engine {

class Collider;
class Rigidbody;

// The rigid-body simulation of a world: gravity, the bodies of its
// Rigidbody components with the shapes of their colliders, and the trigger
// entries it reports. It advances once per physics step of the world (the
// fixed 0.02 s of game time, none while the time scale is 0), caught up
// after the frame's updates, so a body set moving in an update moves in that
// frame's steps. Units are metres, seconds and metres per second squared;
// one metre spans kUnitsPerMetre canvas units.
class PhysicsWorld : public Subsystem {
public:
    // Canvas units to the metre: the 1080-unit canvas is 10.8 m high, so
    // bodies a metre across are drawn about the size of the puzzle's gems.
    static constexpr float kUnitsPerMetre = 100;
    // Earth's pull, straight down.
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& of(World& world);

    Vec2 gravity() const;
    void setGravity(Vec2 metresPerSecondSquared);

    // Physics steps taken since the world was made.
    long long stepCount() const { return steps_; }

    static Vec2 toMetres(Vec3 canvas) { return {canvas.x / kUnitsPerMetre, canvas.y / kUnitsPerMetre}; }
    static Vec2 toCanvas(Vec2 metres) { return metres * kUnitsPerMetre; }

    void afterUpdate(World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Simulation;

    // Made when a Rigidbody is enabled, gone when it is disabled.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // An enabled collider's shape joins its object's body at the next step,
    // so that code may set a collider up after adding it; it leaves at once.
    void addShape(Collider& collider);
    void removeShape(Collider& collider);
    void joinShapes();
    static void createFixture(Collider& collider, const Rigidbody& owner);
    void startClock();
    // One step of `seconds`: bodies moved by their objects follow them,
    // the simulation advances, objects follow their bodies, and trigger
    // entries are told.
    void stepOnce(float seconds);
    void catchUpFrom(double fixedTime);

    std::unique_ptr<Simulation> simulation_;
    // The physics clock's reading the simulation has reached; unset until
    // the first body, so a world made mid-run does not replay its past.
    double steppedTo_ = 0;
    bool clockSet_ = false;
    long long steps_ = 0;
};

} // namespace engine
