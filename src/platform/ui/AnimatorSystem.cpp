/*
 * Keeps handles to the animators that joined and advances them by the frame's delta time. Each
 * pass first drops the gone and disabled ones, then steps a copy of the list, so an animator
 * joining during the pass waits for the next.
 */
#include "platform/ui/AnimatorSystem.h"

#include "platform/ui/Animator.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    const bool known = std::any_of(animators_.begin(), animators_.end(),
                                   [&](const Handle<Animator>& h) { return h.get() == &animator; });
    if (!known) {
        animators_.emplace_back(&animator);
    }
}

void AnimatorSystem::afterUpdate(World& world) {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h || !h->isActiveAndEnabled(); });
    const float dt = world.time().deltaTime;
    // By copy: a step may enable animators (a state switching children on).
    const auto stepping = animators_;
    for (const auto& h : stepping) {
        // Checked again because an earlier animator's step may have disabled or destroyed this one
        // since the list was pruned.
        if (Animator* a = h.get(); a && a->isActiveAndEnabled()) {
            a->advance(dt);
        }
    }
}

} // namespace engine
