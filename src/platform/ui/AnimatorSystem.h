#pragma once

#include "platform/core/Handle.h"
#include "platform/core/World.h"

#include <vector>

namespace engine {

class Animator;

// Steps the world's animators once a frame, by the frame's game time, after
// the components' frame steps and routines.
class AnimatorSystem : public Subsystem {
public:
    // An enabled animator joins; it is dropped once it is disabled or gone
    // and joins again when enabled.
    void add(Animator& animator);

    void afterUpdate(World& world) override;

private:
    std::vector<Handle<Animator>> animators_;
};

} // namespace engine
