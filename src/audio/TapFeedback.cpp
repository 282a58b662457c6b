/*
 * Turns a press into a sound, an animation and an onInteraction call. On start it hooks one
 * source, the toggle or the event trigger, to OnClickEvent, which sets Clicked, plays the clip and
 * then takes one of three ends. A prepared animation reaches finish at once, sound only clears
 * Clicked itself, and the shrink reaches finish when its tween completes.
 */
#include "audio/TapFeedback.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Reflect.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/SceneTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace gemsort {

void TapFeedback::start() {
    if (!SoundManage) {
        SoundManage = taggedMusicManager(world());
    }
    engine::Handle<TapFeedback> self(this);
    // The listeners hold a handle instead of a bare pointer, so an event that arrives after the
    // component is gone does nothing.
    auto run = [self] {
        if (TapFeedback* feedback = self.get()) {
            feedback->OnClickEvent();
        }
    };
    // Without a toggle, a sound-only control falls through to the event trigger.
    if (OnlySound) {
        if (auto* toggle = getComponent<engine::Toggle>()) {
            toggle->onValueChanged.addListener([run](bool) { run(); });
            return;
        }
    }
    auto* trigger = getComponent<engine::EventTrigger>();
    if (!trigger) {
        services().log.line(std::string(typeName()) + " on " + object().name() +
                            ": no event trigger to take presses from");
        return;
    }
    trigger->pointerDown.addListener(run);
    trigger->submit.addListener(run);
}

void TapFeedback::OnClickEvent() {
    const auto* button = getComponent<engine::Button>();
    if ((button && !button->isInteractable()) || Clicked) {
        return;
    }
    Clicked = true;
    // A missing clip or manager only leaves the press silent; the rest still runs.
    if (auto clip = SfxClip.shared(); clip && SoundManage) {
        SoundManage->PrioritySfxPlay(std::move(clip));
    }
    if (engine::SceneTween* animation = TweenAnimation.get()) {
        animation->complete();
        animation->play();
        finish();
        return;
    }
    if (OnlySound) {
        Clicked = false;
        return;
    }
    // A move or an earlier press still running on the control ends where it
    // was going, so the press starts from the control's resting scale. The
    // press runs on real time: a paused game's buttons still answer.
    engine::completeTweens(object(), false);
    engine::Handle<TapFeedback> self(this);
    // From a scale of 1 the tween goes to 0.8 in 0.1 s and back to 1 in another 0.1 s, and only
    // then completes.
    engine::scaleTo(object(), object().localScale().x - kPressDepth, kPressSeconds)
        .setLoops(2, engine::LoopType::Yoyo)
        .setUnscaled()
        .onComplete([self] {
            if (TapFeedback* feedback = self.get()) {
                feedback->finish();
            }
        });
}

// Clicked is cleared last, so a listener that calls OnClickEvent from inside onInteraction is
// ignored.
void TapFeedback::finish() {
    onInteraction.invoke();
    Clicked = false;
}

void TapFeedback::testFunction() {
    onInteraction.invoke();
}

void TapFeedback::reflect(engine::Reflector& r) {
    r.field("SfxClip", SfxClip);
    r.field("TweenAnimation", TweenAnimation);
    r.field("OnlySound", OnlySound);
    r.field("onInteraction", onInteraction);
    r.field("SoundManage", SoundManage);
    r.field("Clicked", Clicked);
    r.operation("OnClickEvent", &TapFeedback::OnClickEvent);
    r.operation("testFunction", &TapFeedback::testFunction);
}

} // namespace gemsort
