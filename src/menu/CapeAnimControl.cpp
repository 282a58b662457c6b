/*
 * Draws a new clip number on each frame in which the animator is blending towards kIdle, so the
 * last frame of that blend decides which clip number stays set.
 */
#include "menu/CapeAnimControl.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Animator.h"

namespace gemsort {

void CapeAnimControl::start() {
    anim = engine::Handle<engine::Animator>(getComponent<engine::Animator>());
}

void CapeAnimControl::update() {
    engine::Animator* animator = anim.get();
    if (animator && animator->isInTransition() && animator->nextState() == kIdle) {
        animator->setInteger(kClipNumber, std::uniform_int_distribution<int>(1, kClips)(random_));
    }
}

void CapeAnimControl::reflect(engine::Reflector& r) {
    r.field("anim", anim);
}

} // namespace gemsort
