#pragma once

// Between the engine's values and Box2D's, for the physics folder's own
// sources only: nothing outside src/platform/physics sees Box2D.

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

namespace engine::box2d {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType toB2(BodyType type) {
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

} // namespace engine::box2d
