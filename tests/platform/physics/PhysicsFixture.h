#pragma once

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerListener.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physicstest {

// The names of the objects whose colliders entered the triggers of its own
// object, in order.
class EntryLog : public engine::Behaviour<EntryLog>, public engine::TriggerListener {
public:
    static constexpr const char* kTypeName = "EntryLog";
    std::vector<std::string> entered;
    void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.object().name()); }
};

// A headless world whose objects are placed in metres.
class PhysicsTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr float kStep = 0.02f;
    static constexpr float kG = 9.81f;

    engine::Object& place(const std::string& name, engine::Vec2 metres, engine::Object* parent = nullptr) {
        engine::Object& o = *world.createObject(name, parent);
        const engine::Vec2 canvas = engine::PhysicsWorld::toCanvas(metres);
        o.setWorldPosition({canvas.x, canvas.y, 0});
        return o;
    }
    engine::Rigidbody& body(const std::string& name, engine::Vec2 metres,
                            engine::BodyType type = engine::BodyType::Dynamic) {
        auto* made = place(name, metres).addComponent<engine::Rigidbody>();
        made->setBodyType(type);
        return *made;
    }
    // A static upright box, solid or a trigger.
    engine::BoxCollider& ledge(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                               bool trigger = false) {
        engine::Rigidbody& made = body(name, centre, engine::BodyType::Static);
        auto* box = made.object().addComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return *box;
    }
    engine::Rigidbody& ball(const std::string& name, engine::Vec2 centre, float radius) {
        engine::Rigidbody& made = body(name, centre);
        made.object().addComponent<engine::CircleCollider>()->radius = radius;
        return made;
    }
    // The object's pivot in metres, as drawn.
    static engine::Vec2 drawnAt(const engine::Object& object) {
        return engine::PhysicsWorld::toMetres(object.worldPosition());
    }
    void seconds(double s) {
        const auto frames = static_cast<long long>(s / kFrame + 0.5);
        for (long long i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }
    // Height fallen from rest after `steps` physics steps: the engine adds
    // the step's gravity to the velocity, then moves by the new velocity.
    static float fallenAfter(int steps) {
        return kG * kStep * kStep * static_cast<float>(steps) * static_cast<float>(steps + 1) / 2;
    }

    engine::Services services;
    engine::World world{services};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
};

} // namespace physicstest
