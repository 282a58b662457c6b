/*
 * Decides whether a decoration should play along with a reveal, and plays it. CheckforUpdate only
 * raises StartAnimate; update acts on the flag and clears it.
 */
#include "menu/ObjectAnimate.h"

#include "menu/MaskAnimater.h"
#include "platform/core/Reflect.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/Animator.h"

#include <cmath>

namespace gemsort {

void ObjectAnimate::CheckforUpdate() {
    // A reveal on this same object replaces the one bound by the scene.
    if (auto* own = getComponent<MaskAnimater>()) {
        AnimaterToCheck = engine::Handle<MaskAnimater>(own);
    }
    const MaskAnimater* animater = AnimaterToCheck.get();
    // Only a river reveal is judged by its cut-off; otherwise the object's own x scale counts,
    // without its sign so that a mirrored picture works too. With a threshold of 0.2, a scale of
    // -0.1 is hidden and -1 is not.
    const bool hidden = animater && animater->Animateriver
                            ? animater->cutoff() <= TriggerToHold
                            : TriggerToHold >= std::abs(object().localScale().x);
    if (hidden) {
        StartAnimate = true;
    }
}

void ObjectAnimate::update() {
    if (!StartAnimate) {
        return;
    }
    if (animateCustom) {
        if (engine::SceneTween* tween = CustomAnimate.get()) {
            tween->play();
        }
    } else if (animateClip) {
        if (engine::Animator* animator = ClipAnimation.get()) {
            animator->rebind();
        }
    }
    // Cleared even when nothing was bound to play, so a request does not linger.
    StartAnimate = false;
}

void ObjectAnimate::reflect(engine::Reflector& r) {
    r.field("animateCustom", animateCustom);
    r.field("CustomAnimate", CustomAnimate);
    r.field("animateClip", animateClip);
    r.field("ClipAnimation", ClipAnimation);
    r.field("StartAnimate", StartAnimate);
    r.field("TriggerToHold", TriggerToHold);
    r.field("AnimaterToCheck", AnimaterToCheck);
    r.operation("CheckforUpdate", &ObjectAnimate::CheckforUpdate);
}

} // namespace gemsort
