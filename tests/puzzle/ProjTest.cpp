#include "puzzle/proj.h"

#include "PrototypeBoardFixture.h"

#include <cmath>

namespace gemsort::prototype_test {
namespace {

// A launcher with its throw point, target and template ball, placed in
// metres, on the real physics.
class Launcher : public PrototypeWorld {
protected:
    static constexpr float kG = 9.81f;

    proj& make(Vec2 from, Vec2 to, float seconds) {
        auto* launcher = world.createObject("Launcher")->addComponent<proj>();
        launcher->throwPoint = &place("ThrowPoint", from);
        launcher->target = &place("Target", to);
        engine::Object& ball = place("Ball", {-50, -50});
        ball.setActive(false);
        ball.addComponent<engine::Rigidbody>();
        ball.addComponent<engine::CircleCollider>()->radius = 0.1f;
        launcher->ball = &ball;
        launcher->timeTillHit = seconds;
        // The frame of no time in which it starts and throws.
        world.step(0);
        return *launcher;
    }
    static Vec2 at(const proj& launcher) {
        return launcher.thrown()->getComponent<engine::Rigidbody>()->position();
    }
};

// The target 10 m to the right at the same height, 2 s to hit it.
TEST(ProjAim, TenMetresInTwoSecondsIsThrownAtAtanOfOnePointNineSixTwo) {
    const proj::Launch launch = proj::aim({0, 0}, {10, 0}, 2);
    EXPECT_NEAR(launch.angle, std::atan(1.962f), 1e-6);
    EXPECT_NEAR(launch.speed, 10 / (std::cos(launch.angle) * 2), 1e-4);
    // Straight up at 9.81 m/s, sideways at 5 m/s.
    EXPECT_NEAR(launch.speed * std::sin(launch.angle), 9.81f, 1e-4);
    EXPECT_NEAR(launch.speed * std::cos(launch.angle), 5, 1e-4);
}

// Under the physics world's gravity the ball reaches its target after
// timeTillHit, high above the straight line on the way. The engine adds a
// step's gravity before it moves, so a ball ends up g · step · t / 2 below
// where the exact arc would put it.
TEST_F(Launcher, TheBallLandsOnItsTargetAfterTimeTillHit) {
    struct Case {
        Vec2 from;
        Vec2 to;
        float seconds;
    };
    const Case cases[] = {
        {{2, 3}, {12, 3}, 2},
        {{5, 2}, {9, 5}, 1.5f},
        {{14, 6}, {8, 4}, 1},
        {{1, 1}, {4, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        const proj& launcher = make(c.from, c.to, c.seconds);
        ASSERT_NE(launcher.thrown(), nullptr);
        EXPECT_NEAR(at(launcher).x, c.from.x, 1e-4);
        const Vec2 start = launcher.thrown()->getComponent<engine::Rigidbody>()->velocity();
        const proj::Launch launch = proj::aim(c.from, c.to, c.seconds);
        EXPECT_NEAR(start.x, launch.speed * std::cos(launch.angle), 1e-4);
        EXPECT_NEAR(start.y, launch.speed * std::sin(launch.angle), 1e-4);

        // On the way the arc bulges g · t · (T - t) / 2 above the straight
        // line (less the steps' sag): a throw, not a shot.
        const long long thrownAt = engine::PhysicsWorld::of(world).stepCount();
        seconds(c.seconds / 2);
        const Vec2 halfway = at(launcher);
        const float t = static_cast<float>(engine::PhysicsWorld::of(world).stepCount() - thrownAt) * kStep;
        const float line = engine::lerp(c.from.y, c.to.y, (halfway.x - c.from.x) / (c.to.x - c.from.x));
        EXPECT_NEAR(halfway.y - line, kG * t * (c.seconds - t) / 2 - kG * kStep * t / 2, 1e-3);
        seconds(c.seconds / 2);
        const float sag = kG * kStep * c.seconds / 2;
        EXPECT_NEAR(at(launcher).x, c.to.x, 1e-3);
        EXPECT_NEAR(at(launcher).y, c.to.y - sag, 1e-3);
    }
}

// The throw is made once, from a copy; the template stays as it was.
TEST_F(Launcher, ThrowsOneCopyOnceAndLeavesTheTemplate) {
    const proj& launcher = make({0, 0}, {10, 0}, 2);
    const engine::Object* ball = launcher.ball.get();
    EXPECT_NE(launcher.thrown(), ball);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_TRUE(launcher.thrown()->activeSelf());
    seconds(1);
    EXPECT_EQ(world.findComponents<engine::Rigidbody>().size(), 1u);
}

TEST_F(Launcher, NothingIsThrownWithoutItsTargetThrowPointOrBall) {
    for (int missing = 0; missing < 3; ++missing) {
        auto* launcher = world.createObject("Launcher")->addComponent<proj>();
        launcher->target = &place("Target", {10, 0});
        launcher->throwPoint = &place("ThrowPoint", {0, 0});
        engine::Object& ball = place("Ball", {0, 0});
        ball.setActive(false);
        ball.addComponent<engine::Rigidbody>();
        launcher->ball = &ball;
        (missing == 0 ? launcher->target : missing == 1 ? launcher->throwPoint : launcher->ball).reset();
        world.step(0);
        EXPECT_EQ(launcher->thrown(), nullptr) << missing;
    }
}

} // namespace
} // namespace gemsort::prototype_test
