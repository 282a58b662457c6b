/*
 * Runs a Box2D simulation in step with the world's fixed clock and keeps objects and bodies at the
 * same place. Enabling a Rigidbody creates its body at once, while an enabled collider waits in a
 * queue that the next step empties. After a frame's updates the clock is caught up in whole steps;
 * each one joins the waiting shapes, moves bodies whose objects were moved, advances Box2D, writes
 * positions back and then tells the trigger listeners. Components hold raw pointers to their Box2D
 * bodies and fixtures, so these are cleared whenever the simulation's side is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerListener.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Box2D's usual solver passes per step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Canvas units an object may drift from where the physics world put it
// (layout arithmetic rounds) before it counts as moved by something else.
constexpr float kMovedBeyond = 1e-3f;

Collider* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

} // namespace

struct PhysicsWorld::Simulation : b2ContactListener {
    // A collider that began to overlap a trigger during a step.
    struct Entry {
        // Handles, not pointers, because a listener told of an earlier entry may destroy either
        // collider before this one's turn.
        Handle<Collider> trigger;
        Handle<Collider> other;
    };

    b2World world{box2d::toB2(kDefaultGravity)};
    // Enabled bodies, in the order they were enabled, so that steps and
    // reports run in the same order every run.
    std::vector<Rigidbody*> bodies;
    std::vector<Entry> entries;
    // Colliders enabled since the last step, whose shapes go in at the next.
    std::vector<Handle<Collider>> joining;

    // Box2D keeps this address, so the simulation must stay where it was built; PhysicsWorld holds
    // it by unique_ptr.
    Simulation() { world.SetContactListener(this); }

    // Runs inside the step, when nothing may change the world: entries are
    // only noted, and told once the step is over.
    void BeginContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (a->isTrigger) {
            entries.push_back({a, b});
        }
        // Not an else: when two triggers overlap, two entries are noted, one for the listeners of
        // each side.
        if (b->isTrigger) {
            entries.push_back({b, a});
        }
    }
};

PhysicsWorld::PhysicsWorld() : simulation_(std::make_unique<Simulation>()) {
}

// Defaulted here because unique_ptr needs the complete Simulation type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    return world.subsystem<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    return box2d::fromB2(simulation_->world.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 metresPerSecondSquared) {
    simulation_->world.SetGravity(box2d::toB2(metresPerSecondSquared));
}

// Takes the clock's present reading as the starting point, on the first call only; until a body or
// collider has been enabled, afterUpdate takes no steps.
void PhysicsWorld::startClock() {
    if (!clockSet_) {
        steppedTo_ = world().time().fixedTime;
        clockSet_ = true;
    }
}

void PhysicsWorld::addBody(Rigidbody& body) {
    startClock();
    const Vec3 at = body.object().worldPosition();
    b2BodyDef def;
    def.type = box2d::toB2(body.type_);
    def.position = box2d::toB2(toMetres(at));
    def.fixedRotation = true;
    def.gravityScale = body.gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body_.body = simulation_->world.CreateBody(&def);
    // Must follow the line that stores the new body, since applyMass does nothing without one.
    body.applyMass();
    body.placed_ = {at.x, at.y};
    simulation_->bodies.push_back(&body);
    // Colliders enabled before this body may already have been dropped from the queue by
    // joinShapes, so they are queued again. One that is still waiting is then listed twice, which
    // joinShapes tolerates.
    for (const auto& component : body.object().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider && collider->isActiveAndEnabled()) {
            addShape(*collider);
        }
    }
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    b2Body* made = body.body_.body;
    if (!made) {
        return;
    }
    // The body takes its shapes with it.
    for (const auto& component : body.object().components()) {
        // Cleared for disabled colliders too: DestroyBody frees the fixtures, and removeShape
        // would otherwise follow a dangling pointer later.
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            collider->fixture_.fixture = nullptr;
        }
    }
    simulation_->world.DestroyBody(made);
    body.body_.body = nullptr;
    std::erase(simulation_->bodies, &body);
}

void PhysicsWorld::addShape(Collider& collider) {
    startClock();
    simulation_->joining.emplace_back(&collider);
}

void PhysicsWorld::joinShapes() {
    const auto joining = std::move(simulation_->joining);
    simulation_->joining.clear();
    for (const auto& handle : joining) {
        Collider* collider = handle.get();
        // Passes over colliders destroyed or disabled while they waited, and the second listing of
        // one that already has its fixture.
        if (!collider || !collider->isActiveAndEnabled() || collider->fixture_.fixture) {
            continue;
        }
        const Rigidbody* body = collider->attachedRigidbody();
        if (!body) {
            // Logged once per collider, however often it is enabled again without a body.
            if (!collider->reportedAlone_) {
                collider->reportedAlone_ = true;
                logFor(collider->object(), collider->object().name() + ": " +
                                               std::string(collider->typeName()) +
                                               " has no Rigidbody on its object and collides with nothing");
            }
            continue;
        }
        // A body not in the world takes its shapes in when it is enabled.
        if (body->body_.body) {
            createFixture(*collider, *body);
        }
    }
}

// Reads the collider's settings as they are now and needs the owner's body to be in the world. The
// shapes can live on the stack because CreateFixture clones the one it is given.
void PhysicsWorld::createFixture(Collider& collider, const Rigidbody& owner) {
    b2Body& body = *owner.body_.body;
    const ColliderShape shape = collider.shape();
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        circle.m_p = box2d::toB2(collider.offset);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    } else {
        // SetAsBox takes half extents, so a box 2 m wide and 1 m high is passed as 1 and 0.5.
        box.SetAsBox(shape.size.x / 2, shape.size.y / 2, box2d::toB2(collider.offset), 0);
        def.shape = &box;
    }
    def.isSensor = collider.isTrigger;
    def.friction = collider.friction;
    def.restitution = collider.restitution;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.fixture_.fixture = body.CreateFixture(&def);
    owner.applyMass();
    // A sleeping body would not notice its new shape until something else woke it.
    body.SetAwake(body.GetType() != b2_staticBody);
}

void PhysicsWorld::removeShape(Collider& collider) {
    b2Fixture* fixture = collider.fixture_.fixture;
    if (!fixture) {
        return;
    }
    b2Body* body = fixture->GetBody();
    // Whatever rests on the shape falls as it goes, not when it next wakes.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture) {
            edge->other->SetAwake(true);
        }
    }
    // Destroying the fixture destroys its contacts as well, so the walk over the contact list has
    // to come first.
    body->DestroyFixture(fixture);
    collider.fixture_.fixture = nullptr;
    // Box2D recomputes the body's mass from the shapes that are left, so the component's own mass
    // is set again.
    if (const Rigidbody* owner = collider.attachedRigidbody()) {
        owner->applyMass();
    }
}

void PhysicsWorld::afterUpdate(World& world) {
    if (clockSet_) {
        catchUpFrom(world.time().fixedTime);
    }
}

void PhysicsWorld::catchUpFrom(double fixedTime) {
    const float step = world().time().fixedDeltaTime;
    // The half step of slack keeps rounding in the summed time from dropping or adding a step.
    // With steps of 0.02, from 1.00 to 1.04: 1.01 and 1.03 are within 1.04, so two steps run, and
    // 1.05 ends the loop.
    while (steppedTo_ + step / 2 <= fixedTime) {
        steppedTo_ += step;
        stepOnce(step);
    }
}

void PhysicsWorld::stepOnce(float seconds) {
    Simulation& sim = *simulation_;
    joinShapes();
    for (Rigidbody* body : sim.bodies) {
        const Vec3 at = body->object().worldPosition();
        // Compared in canvas units with the position recorded last: from 250, an object found at
        // 250.0005 is left alone, while one at 251 takes its body to 2.51 m.
        if (std::abs(at.x - body->placed_.x) > kMovedBeyond ||
            std::abs(at.y - body->placed_.y) > kMovedBeyond) {
            body->body_.body->SetTransform(box2d::toB2(toMetres(at)), 0);
            body->body_.body->SetAwake(body->type_ != BodyType::Static);
            body->placed_ = {at.x, at.y};
        }
    }
    sim.world.Step(seconds, kVelocityIterations, kPositionIterations);
    ++steps_;
    for (Rigidbody* body : sim.bodies) {
        // The simulation does not move static bodies, so their objects need no writing back.
        if (body->type_ == BodyType::Static) {
            continue;
        }
        Object& object = body->object();
        const Vec2 canvas = toCanvas(box2d::fromB2(body->body_.body->GetPosition()));
        object.setWorldPosition({canvas.x, canvas.y, object.worldPosition().z});
        // Read back instead of reusing the canvas value, since the object may have rounded it; the
        // next step must compare with what the object really reports.
        const Vec3 placed = object.worldPosition();
        body->placed_ = {placed.x, placed.y};
    }
    // Listeners may move, hold or free bodies and switch shapes: all of it
    // allowed now that the step is over.
    const auto entries = std::move(sim.entries);
    sim.entries.clear();
    for (const auto& entry : entries) {
        // Both sides are looked up afresh for each entry, and the entry is dropped if either
        // collider is gone.
        Collider* trigger = entry.trigger.get();
        Collider* other = entry.other.get();
        if (!trigger || !other) {
            continue;
        }
        const auto components = trigger->object().components();
        for (const auto& component : components) {
            auto* listener = dynamic_cast<TriggerListener*>(component.get());
            if (listener && component->isActiveAndEnabled()) {
                listener->onTriggerEnter(*other);
            }
        }
    }
}

} // namespace engine
