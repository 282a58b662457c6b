#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An upright rectangle: a slot's top, a floor, the catch zone under a board.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    // Full width and height in metres.
    Vec2 size{1, 1};

    ColliderShape shape() const override;
    void reflect(Reflector& r) override;
};

} // namespace engine
