#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BodyType;
using engine::Vec2;

TEST_F(PhysicsTest, GravityPullsNineEightyOneMetresPerSecondSquaredDown) {
    EXPECT_FLOAT_EQ(physics.gravity().x, 0);
    EXPECT_FLOAT_EQ(physics.gravity().y, -9.81f);
}

// Only dynamic bodies fall; the other two stay where they were put, and
// every object is drawn where its body is.
TEST_F(PhysicsTest, EachBodyTypeMovesAsItsKindDoes) {
    struct Case {
        BodyType type;
        bool falls;
    };
    for (const Case& c :
         {Case{BodyType::Dynamic, true}, Case{BodyType::Kinematic, false}, Case{BodyType::Static, false}}) {
        engine::Rigidbody& made = body("Body", {3, 8}, c.type);
        seconds(1);
        const float fallen = c.falls ? fallenAfter(50) : 0;
        EXPECT_NEAR(made.position().y, 8 - fallen, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(drawnAt(made.object()).y, 8 - fallen, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(made.velocity().y, c.falls ? -kG : 0, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(made.position().x, 3, 1e-5);
        world.destroy(&made.object());
        world.step(0);
    }
}

// The simulation advances in the world's physics steps: 0.02 s of game
// time each, however the frames fall, and none while time stands still.
TEST_F(PhysicsTest, StepsFollowThePhysicsClock) {
    engine::Rigidbody& falling = body("Falling", {0, 50});
    world.step(0);
    const long long before = physics.stepCount();
    seconds(1);
    EXPECT_EQ(physics.stepCount() - before, 50);
    for (int i = 0; i < 5; ++i) {
        world.step(0.1);
    }
    EXPECT_EQ(physics.stepCount() - before, 75);
    EXPECT_NEAR(falling.velocity().y, -75 * kStep * kG, 1e-3);

    world.time().timeScale = 0;
    seconds(1);
    EXPECT_EQ(physics.stepCount() - before, 75);
}

// A body made late starts from the clock's reading then, not from the
// start of the run.
TEST_F(PhysicsTest, ABodyMadeLateDoesNotReplayThePast) {
    seconds(3);
    engine::Rigidbody& late = body("Late", {0, 20});
    seconds(0.2);
    EXPECT_NEAR(late.position().y, 20 - fallenAfter(10), 1e-3);
}

// Held kinematic, a falling body stops where it is; let go, it falls again
// from rest.
TEST_F(PhysicsTest, KinematicHoldsABodyStillUntilItIsLetGo) {
    engine::Rigidbody& piece = body("Piece", {0, 20});
    seconds(0.2);
    piece.setKinematic(true);
    EXPECT_TRUE(piece.isKinematic());
    const float heldAt = piece.position().y;
    seconds(1);
    EXPECT_FLOAT_EQ(piece.position().y, heldAt);
    EXPECT_FLOAT_EQ(piece.velocity().y, 0);

    piece.setKinematic(false);
    EXPECT_EQ(piece.bodyType(), BodyType::Dynamic);
    seconds(0.2);
    EXPECT_NEAR(piece.position().y, heldAt - fallenAfter(10), 1e-3);
}

// Code that moves the object (or the body) moves the body with it, and the
// body goes on at the speed it had.
TEST_F(PhysicsTest, MovingTheObjectMovesTheBodyAndKeepsItsSpeed) {
    engine::Rigidbody& piece = body("Piece", {0, 20});
    piece.setVelocity({5, 0});
    seconds(0.2);
    const Vec2 speed = piece.velocity();
    piece.object().setWorldPosition({100, 1500, 0});
    // A frame of one physics step.
    world.step(kStep);
    EXPECT_NEAR(piece.position().x, 1 + 5 * kStep, 1e-3);
    EXPECT_NEAR(piece.velocity().x, speed.x, 1e-4);
    EXPECT_LT(piece.velocity().y, speed.y) << "still falling";

    piece.setPosition({-2, 4});
    EXPECT_NEAR(drawnAt(piece.object()).x, -2, 1e-5);
    EXPECT_NEAR(drawnAt(piece.object()).y, 4, 1e-5);
    EXPECT_NEAR(piece.velocity().x, speed.x, 1e-4);
}

// A gravity scale of 0 floats; 2 falls twice as fast.
TEST_F(PhysicsTest, GravityScaleScalesTheFall) {
    engine::Rigidbody& floating = body("Floating", {0, 20});
    engine::Rigidbody& heavy = body("Heavy", {4, 20});
    floating.setGravityScale(0);
    heavy.setGravityScale(2);
    seconds(1);
    EXPECT_FLOAT_EQ(floating.position().y, 20);
    EXPECT_NEAR(heavy.position().y, 20 - 2 * fallenAfter(50), 1e-3);
}

TEST_F(PhysicsTest, ADisabledBodyLeavesTheWorldAndComesBackWhereItsObjectIs) {
    engine::Rigidbody& piece = body("Piece", {0, 20});
    seconds(0.2);
    piece.setEnabled(false);
    const Vec2 at = drawnAt(piece.object());
    seconds(1);
    EXPECT_EQ(drawnAt(piece.object()), at);
    EXPECT_EQ(piece.velocity(), Vec2{}) << "no body, no speed";

    piece.object().setWorldPosition({700, 900, 0});
    piece.setEnabled(true);
    EXPECT_NEAR(piece.position().x, 7, 1e-5);
    seconds(0.2);
    EXPECT_NEAR(piece.position().y, 9 - fallenAfter(10), 1e-3) << "from rest";
}

} // namespace
} // namespace physicstest
