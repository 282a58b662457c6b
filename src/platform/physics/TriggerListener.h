#pragma once

namespace engine {

class Collider;

// A component that hears of colliders entering the triggers of its own
// object. Derive from it beside the component's base; the physics world
// tells every enabled listener on the trigger's object, once per entry,
// after the physics step in which the two began to overlap.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    // `other` is the collider that entered; its rigid body and object are
    // reached through it.
    virtual void onTriggerEnter(Collider& other) = 0;
};

} // namespace engine
