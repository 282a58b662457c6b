#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/Material.h"

#include <vector>

namespace engine {
class SceneTween;
} // namespace engine

namespace gemsort {

class ObjectAnimate;

// Reveals one picture of the village map when a level's solve asks for it:
// scenery grows to its size or moves into place, a prepared tween plays, or
// a river fills by raising its material's "_Cutoff" step by step. The
// request is a flag, taken on the next frame, and the end is a flag too, so
// the level button that asked can tell when the map has finished.
class MaskAnimater : public engine::Behaviour<MaskAnimater> {
public:
    static constexpr const char* kTypeName = "MaskAnimater";

    // Seconds an instant finish takes to reach the end of a scale or move.
    static constexpr float kCompleteSeconds = 0.01f;
    static constexpr const char* kCutoff = "_Cutoff";

    // What the reveal moves or scales; this object when unset.
    engine::Handle<engine::Object> MaskTransform;
    // Seconds of the scale or position tween.
    float Duration = 0;
    bool animateScale = false;
    engine::Vec3 ScaleToAnimate{};
    bool animatePosition = false;
    // A position in canvas space.
    engine::Vec3 PositionToAnimate{};
    bool animateCustom = false;
    engine::Handle<engine::SceneTween> CustomAnimate;
    bool Animateriver = false;
    engine::Asset<engine::Material> RiverMaterial;
    // The cut-off at which the river is full, what each step adds, and the
    // seconds between steps.
    float EndValue = 0;
    float Speed = 0;
    float interval = 0;
    // Decorations that may join a scenery reveal.
    std::vector<engine::Handle<ObjectAnimate>> AnimateObjects;
    // Request: start the reveal on the next frame.
    bool StartAnimate = false;
    // The reveal has finished, or was completed at once.
    bool Finishedanimation = false;

    // Finishes every enabled reveal at once.
    void Complete();
    // Lets each decoration see whether it joins the reveal.
    void AnimateThisObjects();
    // The integer stored under `level`, 0 while absent.
    int GetUnlockedStatusInPrefs(const std::string& level) const;

    // The river material's cut-off (0 without one).
    float cutoff() const;

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    engine::Object* masked() const;
    void setCutoff(float value);
    engine::Routine RiverFlow();
};

} // namespace gemsort
