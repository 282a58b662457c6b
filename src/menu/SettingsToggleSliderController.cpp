/*
 * Passes a change on one control to its partner while holding back the partner's own link. The
 * Check flag is set on the partner's link, not on the one doing the work.
 */
#include "menu/SettingsToggleSliderController.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace gemsort {
namespace {

// Runs `change` with the other side's link checked, when it has one.
template <typename Change> void withLinkChecked(engine::Object& side, Change change) {
    auto* link = side.getComponent<ToggleSliderController>();
    if (link) {
        // Must be set before the change, because the event raised by setting the partner calls
        // that link's update method, which returns early while Check is true.
        link->Check = true;
    }
    change();
    if (link) {
        link->Check = false;
    }
}

} // namespace

void ToggleSliderController::reflect(engine::Reflector& r) {
    r.field("SliderToControl", SliderToControl);
    r.field("ToggleToControl", ToggleToControl);
    r.field("MaxVolume", MaxVolume);
    r.field("MinVolume", MinVolume);
    r.field("Check", Check);
    r.operation("UpdateSlider", &ToggleSliderController::UpdateSlider);
    r.operation("UpdateToggle", &ToggleSliderController::UpdateToggle);
}

void ToggleSliderController::UpdateSlider(bool Toggles) {
    engine::Slider* slider = SliderToControl.get();
    // Check is true here when the slider's link is the one moving this toggle.
    if (!slider || Check) {
        return;
    }
    // On means muted: by default true sends the slider to -80 and false to 0.
    withLinkChecked(slider->object(), [&] { slider->setValue(Toggles ? MinVolume : MaxVolume); });
}

void ToggleSliderController::UpdateToggle(float Value) {
    engine::Toggle* toggle = ToggleToControl.get();
    if (!toggle || Check) {
        return;
    }
    withLinkChecked(toggle->object(), [&] { toggle->setIsOn(Value == kToggleOnValue); });
}

} // namespace gemsort
