#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace gemsort {

// The prototype's projectile launcher: once, as it starts, it throws a copy
// of its ball from the throw point so that, under the physics world's
// gravity of 9.81 m/s² straight down, the ball reaches the target after
// timeTillHit seconds.
class proj : public engine::Behaviour<proj> {
public:
    static constexpr const char* kTypeName = "proj";

    // Half the gravity the throw assumes, in m/s².
    static constexpr float kHalfGravity = 4.905f;

    engine::Handle<engine::Object> target;
    engine::Handle<engine::Object> throwPoint;
    // A template (an inactive object) with a rigid body, copied for the throw.
    engine::Handle<engine::Object> ball;
    float timeTillHit = 2;

    // The launch angle in radians and the speed in m/s that carry a ball
    // from `from` to `to` (both in metres) in `seconds`.
    struct Launch {
        float angle = 0;
        float speed = 0;
    };
    static Launch aim(engine::Vec2 from, engine::Vec2 to, float seconds);

    // The ball thrown at start, while it lasts.
    engine::Object* thrown() const { return thrown_.get(); }

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    engine::Handle<engine::Object> thrown_;
};

} // namespace gemsort
