#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class SceneTween;
} // namespace engine

namespace gemsort {

class MaskAnimater;

// A flourish that joins a map reveal: when its reveal starts while the
// picture is still hidden (its river still dry up to the threshold, or its
// scale not yet grown past it), it plays once on the next frame, so a
// picture that was already there on the map does not play it again.
class ObjectAnimate : public engine::Behaviour<ObjectAnimate> {
public:
    static constexpr const char* kTypeName = "ObjectAnimate";

    bool animateCustom = false;
    engine::Handle<engine::SceneTween> CustomAnimate;
    // Plays this animator's states from its first instead of the tween.
    bool animateClip = false;
    engine::Handle<engine::Animator> ClipAnimation;
    // Request: play on the next frame.
    bool StartAnimate = false;
    // Highest river cut-off, or largest scale, at which the picture still
    // counts as hidden.
    float TriggerToHold = 0;
    // The reveal on the same object, found when checked.
    engine::Handle<MaskAnimater> AnimaterToCheck;

    // Asks to play when the picture is still hidden.
    void CheckforUpdate();

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};

} // namespace gemsort
