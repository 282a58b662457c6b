#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vec2;

// A trigger zone across the fall of a ball, with a listener on its object.
class TriggerZone : public PhysicsTest {
protected:
    void SetUp() override {
        zone = &ledge("Zone", {0, 2}, {4, 1}, true);
        log = zone->object().addComponent<EntryLog>();
        bystander = place("Bystander", {0, 9}).addComponent<EntryLog>();
    }
    engine::BoxCollider* zone = nullptr;
    EntryLog* log = nullptr;
    EntryLog* bystander = nullptr;
};

// The ball passes through, and the zone's listener hears of it once, in
// the step in which the two first overlap; nobody else hears anything.
TEST_F(TriggerZone, AFallingBallIsReportedOnceAndPassesThrough) {
    engine::Rigidbody& dropped = ball("Ball", {0, 4}, 0.25f);
    // Its bottom reaches the zone's top (2.5 m) after falling 1.25 m.
    int steps = 0;
    while (log->entered.empty() && steps < 100) {
        world.step(kStep);
        ++steps;
    }
    ASSERT_EQ(log->entered, std::vector<std::string>{"Ball"});
    EXPECT_GE(fallenAfter(steps), 1.25f);
    EXPECT_LT(fallenAfter(steps - 1), 1.25f + 0.1f) << "no later than the step after the touch";
    seconds(2);
    EXPECT_EQ(log->entered.size(), 1u);
    EXPECT_LT(dropped.position().y, 0) << "a trigger stops nothing";
    EXPECT_TRUE(bystander->entered.empty());
}

// The listener may move the body it hears of (here back above the zone):
// the body is told again on its next entry.
class Recycler : public engine::Behaviour<Recycler>, public engine::TriggerListener {
public:
    static constexpr const char* kTypeName = "Recycler";
    int entries = 0;
    void onTriggerEnter(engine::Collider& other) override {
        ++entries;
        other.attachedRigidbody()->setPosition({0, 4});
        other.attachedRigidbody()->setVelocity({0, 0});
    }
};

TEST_F(TriggerZone, AListenerMayMoveWhatEnteredAndHearItAgain) {
    auto* recycler = zone->object().addComponent<Recycler>();
    ball("Ball", {0, 4}, 0.25f);
    seconds(3);
    EXPECT_GE(recycler->entries, 4);
    EXPECT_EQ(static_cast<int>(log->entered.size()), recycler->entries);
}

TEST_F(TriggerZone, ADisabledListenerOrZoneHearsNothing) {
    log->setEnabled(false);
    ball("First", {0, 4}, 0.25f);
    seconds(1);
    EXPECT_TRUE(log->entered.empty());

    log->setEnabled(true);
    zone->setEnabled(false);
    ball("Second", {1, 4}, 0.25f);
    seconds(1);
    EXPECT_TRUE(log->entered.empty());
}

// Static and kinematic bodies never touch each other, so a static zone
// hears only of moving, dynamic bodies.
TEST_F(TriggerZone, OnlyDynamicBodiesEnterAStaticZone) {
    engine::Rigidbody& carried = ball("Carried", {-5, 2}, 0.25f);
    carried.setKinematic(true);
    carried.setVelocity({5, 0});
    seconds(2);
    EXPECT_GT(carried.position().x, 2) << "went across";
    EXPECT_TRUE(log->entered.empty());
}

// Two zones on one object: its listener hears of each entry.
TEST_F(TriggerZone, EveryTriggerOfTheObjectReports) {
    auto* lower = zone->object().addComponent<engine::BoxCollider>();
    lower->isTrigger = true;
    lower->size = {4, 0.5f};
    lower->offset = {0, -3};
    ball("Ball", {0, 4}, 0.25f);
    seconds(2);
    EXPECT_EQ(log->entered, (std::vector<std::string>{"Ball", "Ball"}));
}

} // namespace
} // namespace physicstest
