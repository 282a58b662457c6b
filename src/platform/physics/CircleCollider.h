#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A disc: a rolling piece, a thrown ball, a round target.
class CircleCollider : public Behaviour<CircleCollider, Collider> {
public:
    static constexpr const char* kTypeName = "CircleCollider";

    // In metres.
    float radius = 0.5f;

    ColliderShape shape() const override;
    void reflect(Reflector& r) override;
};

} // namespace engine
