#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneTween;
} // namespace engine

namespace gemsort {

class SoundManager;

// What a control does when pressed, before it acts: a click sound and a
// short press animation, then `onInteraction`, from which the scene takes
// the control's action so that it comes after the feedback. UIOptions and
// UIOptionsWithoutTriggers are this same behaviour under the two names the
// scenes use.
class TapFeedback : public engine::Component {
public:
    // Length of each half of the press animation (down, then back), in
    // seconds of real time.
    static constexpr float kPressSeconds = 0.1f;
    // How much the press takes off the control's scale.
    static constexpr float kPressDepth = 0.2f;

    engine::ClipAsset SfxClip;
    // A press animation prepared in the scene, played instead of the shrink.
    engine::Handle<engine::SceneTween> TweenAnimation;
    // Sound only: no press animation and no onInteraction.
    bool OnlySound = false;
    engine::Event<> onInteraction;
    // Taken from the object tagged "music" when unset.
    engine::Handle<SoundManager> SoundManage;
    // A feedback is running; presses meanwhile are ignored.
    bool Clicked = false;

    // Runs the feedback; the object's press, submit or toggle calls it.
    void OnClickEvent();
    // Raises onInteraction alone.
    void testFunction();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void finish();
};

} // namespace gemsort
