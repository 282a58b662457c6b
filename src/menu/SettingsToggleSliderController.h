#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace gemsort {

// Keeps a mute toggle and its volume slider in step, one link on each: the
// toggle's link moves the slider, the slider's link sets the toggle. While
// one side is being changed the other side's link is checked, so the change
// does not echo back.
class ToggleSliderController : public engine::Behaviour<ToggleSliderController> {
public:
    static constexpr const char* kTypeName = "ToggleSliderController";

    // The slider value at which the toggle shows on.
    static constexpr float kToggleOnValue = -51;

    // On the toggle's link: the slider it drives.
    engine::Handle<engine::Slider> SliderToControl;
    // On the slider's link: the toggle it drives.
    engine::Handle<engine::Toggle> ToggleToControl;
    // Slider value when the toggle turns off / on.
    float MaxVolume = 0;
    float MinVolume = -80;
    // Set while the other side is being changed.
    bool Check = false;

    // The toggle's new state: the slider goes to MinVolume (on) or MaxVolume.
    void UpdateSlider(bool Toggles);
    // The slider's new value: the toggle is on exactly at -51.
    void UpdateToggle(float Value);

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
