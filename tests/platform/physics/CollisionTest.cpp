#include "PhysicsFixture.h"

#include <string>

namespace physicstest {
namespace {

using engine::Vec2;

// Dropped onto a ledge whose top is at 2 m, each shape comes to rest on it:
// a disc by its radius, a box by half its height, each offset from its
// object's pivot by the collider's offset.
TEST_F(PhysicsTest, ShapesComeToRestOnALedge) {
    ledge("Ledge", {0, 1.5f}, {10, 1});
    struct Case {
        const char* name;
        bool circle;
        Vec2 size;
        Vec2 offset;
        float restsAt;
    };
    const Case cases[] = {
        {"disc", true, {0.5f, 0}, {}, 2.5f},
        {"box", false, {1, 0.8f}, {}, 2.4f},
        {"disc below its pivot", true, {0.25f, 0}, {0, -0.5f}, 2.75f},
    };
    float x = -4;
    for (const Case& c : cases) {
        engine::Rigidbody& made = body(c.name, {x, 6});
        engine::Collider* shape = nullptr;
        if (c.circle) {
            auto* disc = made.object().addComponent<engine::CircleCollider>();
            disc->radius = c.size.x;
            shape = disc;
        } else {
            auto* box = made.object().addComponent<engine::BoxCollider>();
            box->size = c.size;
            shape = box;
        }
        shape->offset = c.offset;
        x += 3;
        seconds(3);
        EXPECT_NEAR(made.position().y, c.restsAt, 0.02f) << c.name;
        EXPECT_NEAR(made.velocity().y, 0, 0.05f) << c.name;
        EXPECT_EQ(shape->attachedRigidbody(), &made);
    }
}

// A ledge whose collider is switched off lets what rests on it fall
// through; switched on again, it catches the next one.
TEST_F(PhysicsTest, SwitchingALedgeOffLetsItsLoadFall) {
    engine::BoxCollider& top = ledge("Top", {0, 2}, {2, 0.2f});
    engine::Rigidbody& first = ball("First", {0, 3}, 0.4f);
    seconds(2);
    ASSERT_NEAR(first.position().y, 2.5f, 0.02f);

    top.setEnabled(false);
    seconds(1);
    EXPECT_LT(first.position().y, 0) << "fell through";

    top.setEnabled(true);
    engine::Rigidbody& second = ball("Second", {0, 3}, 0.4f);
    seconds(2);
    EXPECT_NEAR(second.position().y, 2.5f, 0.02f);
}

// A stack held kinematic in the air stays; released, it lands.
TEST_F(PhysicsTest, AHeldStackHangsAndLandsWhenLetGo) {
    ledge("Floor", {0, -0.5f}, {10, 1});
    engine::BoxCollider& shelf = ledge("Shelf", {0, 2}, {2, 0.2f});
    engine::Rigidbody& lower = ball("Lower", {0, 2.6f}, 0.5f);
    engine::Rigidbody& upper = ball("Upper", {0, 3.6f}, 0.5f);
    seconds(1);
    lower.setKinematic(true);
    upper.setKinematic(true);
    shelf.setEnabled(false);
    const float lowerAt = lower.position().y;
    seconds(1);
    EXPECT_FLOAT_EQ(lower.position().y, lowerAt);
    lower.setKinematic(false);
    upper.setKinematic(false);
    seconds(3);
    EXPECT_NEAR(lower.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(upper.position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, ACollidingObjectWithoutABodyIsReportedOnce) {
    services.log.startCapture();
    engine::Object& alone = place("Alone", {0, 0});
    auto* box = alone.addComponent<engine::BoxCollider>();
    world.step(kStep);
    box->setEnabled(false);
    box->setEnabled(true);
    seconds(1);
    const auto lines = services.log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Alone: BoxCollider has no Rigidbody on its object and collides with nothing");
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

// A body added after its colliders, in the same frame or later, takes
// them in, and nothing is reported.
TEST_F(PhysicsTest, ABodyAddedAfterItsColliderTakesItIn) {
    ledge("Floor", {0, -0.5f}, {10, 1});
    services.log.startCapture();
    engine::Object& late = place("Late", {0, 3});
    late.addComponent<engine::CircleCollider>()->radius = 0.5f;
    late.addComponent<engine::Rigidbody>();
    engine::Object& later = place("Later", {2, 3});
    auto* disc = later.addComponent<engine::CircleCollider>();
    disc->radius = 0.25f;
    disc->setEnabled(false);
    seconds(1);
    later.addComponent<engine::Rigidbody>();
    disc->setEnabled(true);
    seconds(3);
    EXPECT_TRUE(services.log.stopCapture().empty());
    EXPECT_NEAR(later.getComponent<engine::Rigidbody>()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(late.getComponent<engine::Rigidbody>()->position().y, 0.5f, 0.02f);
}

} // namespace
} // namespace physicstest
