/*
 * Throws a copy of the ball once at start, at a velocity worked out to meet the target after
 * timeTillHit seconds. Nothing is thrown if the target, throw point or ball is absent.
 */
#include "puzzle/proj.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace gemsort {

proj::Launch proj::aim(engine::Vec2 from, engine::Vec2 to, float seconds) {
    // For a target 4 m away at the same height and 2 s, the angle is atan(19.62 / 4), about 1.37
    // rad, and the speed about 10 m/s. For a target to the left the speed comes out negative,
    // which start's multiplication turns into the right direction.
    const float dx = to.x - from.x;
    const float angle = std::atan((to.y - from.y + seconds * seconds * kHalfGravity) / dx);
    return {angle, dx / (std::cos(angle) * seconds)};
}

void proj::start() {
    const engine::Object* aimAt = target.get();
    const engine::Object* from = throwPoint.get();
    const engine::Object* original = ball.get();
    if (!aimAt || !from || !original) {
        return;
    }
    const Launch launch = aim(engine::PhysicsWorld::toMetres(from->worldPosition()),
                              engine::PhysicsWorld::toMetres(aimAt->worldPosition()), timeTillHit);
    engine::Object* copy = world().instantiate(*original, original->parent());
    copy->setWorldPosition(from->worldPosition());
    copy->setActive(true);
    thrown_ = copy->handle();
    if (auto* body = copy->getComponent<engine::Rigidbody>()) {
        body->setVelocity({launch.speed * std::cos(launch.angle), launch.speed * std::sin(launch.angle)});
    }
}

void proj::reflect(engine::Reflector& r) {
    r.field("target", target);
    r.field("throwPoint", throwPoint);
    r.field("ball", ball);
    r.field("timeTillHit", timeTillHit);
}

} // namespace gemsort
