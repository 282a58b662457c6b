/*
 * Runs a map picture's reveal from flags: update turns StartAnimate into a tween or the RiverFlow
 * routine, and Finishedanimation reports back. Complete skips to the end state without waiting for
 * update. Nothing in this class clears Finishedanimation, so whoever asks for a second reveal must
 * reset it to see that one end.
 */
#include "menu/MaskAnimater.h"

#include "menu/ObjectAnimate.h"
#include "platform/core/Reflect.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/SceneTween.h"

namespace gemsort {

engine::Object* MaskAnimater::masked() const {
    return MaskTransform.get();
}

// The river's progress is kept in the material itself, not in a member, so RiverFlow, Complete and
// ObjectAnimate all read or change the same value.
float MaskAnimater::cutoff() const {
    const engine::Material* material = RiverMaterial.get();
    return material ? material->getFloat(kCutoff) : 0.0f;
}

void MaskAnimater::setCutoff(float value) {
    if (engine::Material* material = RiverMaterial.get()) {
        material->setFloat(kCutoff, value);
    }
}

// Each branch takes the request only while it stands, so one reveal kind
// runs per request, in the order scale, position, custom, river.
void MaskAnimater::update() {
    if (!MaskTransform) {
        MaskTransform = object().handle();
    }
    const engine::Handle<MaskAnimater> self(this);
    // Holds a handle, not a bare pointer, because the tween may outlast this component.
    auto finished = [self] {
        if (MaskAnimater* animater = self.get()) {
            animater->Finishedanimation = true;
        }
    };
    if (animateScale && StartAnimate) {
        StartAnimate = false;
        engine::scaleTo(*masked(), ScaleToAnimate, Duration).onComplete(finished);
    }
    if (animatePosition && StartAnimate) {
        StartAnimate = false;
        engine::moveWorld(*masked(), PositionToAnimate, Duration).onComplete(finished);
    }
    if (animateCustom && StartAnimate) {
        if (engine::SceneTween* tween = CustomAnimate.get()) {
            tween->play();
        }
        StartAnimate = false;
        // Set as soon as the tween has been told to play, not when it ends.
        Finishedanimation = true;
    }
    if (Animateriver && StartAnimate) {
        StartAnimate = false;
        startRoutine(RiverFlow());
    }
}

engine::Routine MaskAnimater::RiverFlow() {
    // The last step may pass the end: from 0 with Speed 0.25 and EndValue 0.6 the cut-off goes
    // 0.25, 0.5, 0.75. Speed must be positive for the loop to end.
    while (cutoff() < EndValue) {
        setCutoff(cutoff() + Speed);
        co_await engine::seconds(interval);
    }
    Finishedanimation = true;
    StartAnimate = false;
    co_await engine::nextFrame();
}

void MaskAnimater::Complete() {
    // Complete can be called before the first update has filled in MaskTransform, so it falls back
    // to this object itself.
    engine::Object* target = masked() ? masked() : &object();
    if (animateScale) {
        engine::scaleTo(*target, ScaleToAnimate, kCompleteSeconds);
    }
    if (animatePosition) {
        engine::moveWorld(*target, PositionToAnimate, kCompleteSeconds);
    }
    if (animateCustom) {
        if (engine::SceneTween* tween = CustomAnimate.get()) {
            tween->complete();
        }
    }
    if (Animateriver) {
        // This also stops a RiverFlow in progress: at its next wake the cut-off is no longer below
        // EndValue.
        setCutoff(EndValue);
    }
    // With no reveal kind enabled both flags stay as they were. Otherwise the end is reported at
    // once, while the short tweens above may still be running.
    if (animateScale || animatePosition || animateCustom || Animateriver) {
        StartAnimate = false;
        Finishedanimation = true;
    }
}

// Call this before the reveal has got far: each decoration compares the current cut-off or scale
// with its threshold, and one already past it does not join.
void MaskAnimater::AnimateThisObjects() {
    for (const auto& entry : AnimateObjects) {
        if (ObjectAnimate* decoration = entry.get()) {
            decoration->CheckforUpdate();
        }
    }
}

int MaskAnimater::GetUnlockedStatusInPrefs(const std::string& level) const {
    return services().prefs.getInt(level, 0);
}

void MaskAnimater::reflect(engine::Reflector& r) {
    r.field("MaskTransform", MaskTransform);
    r.field("Duration", Duration);
    r.field("animateScale", animateScale);
    r.field("ScaleToAnimate", ScaleToAnimate);
    r.field("animatePosition", animatePosition);
    r.field("PositionToAnimate", PositionToAnimate);
    r.field("animateCustom", animateCustom);
    r.field("CustomAnimate", CustomAnimate);
    r.field("Animateriver", Animateriver);
    r.field("RiverMaterial", RiverMaterial);
    r.field("EndValue", EndValue);
    r.field("Speed", Speed);
    r.field("interval", interval);
    r.field("AnimateObjects", AnimateObjects);
    r.field("StartAnimate", StartAnimate);
    r.field("Finishedanimation", Finishedanimation);
    r.operation("Complete", &MaskAnimater::Complete);
    r.operation("AnimateThisObjects", &MaskAnimater::AnimateThisObjects);
}

} // namespace gemsort
