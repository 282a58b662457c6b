/*
 * Turns a submit press into a slider change, doing nothing when the slider is missing or not
 * interactable.
 */
#include "menu/SettingsSliderStep.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace gemsort {

void SettingsSliderStep::reflect(engine::Reflector& r) {
    r.field("Step", Step);
}

void SettingsSliderStep::onSubmit() {
    engine::Slider* slider = getComponent<engine::Slider>();
    if (!slider || !slider->isInteractable()) {
        return;
    }
    // Ordered here so that a slider with its ends reversed still steps downwards.
    const float lowest = std::min(slider->minValue(), slider->maxValue());
    const float highest = std::max(slider->minValue(), slider->maxValue());
    // From -80 to 0 with Step 10, -75 stops at -80, and the next press wraps to 0.
    slider->setValue(slider->value() <= lowest ? highest : std::max(lowest, slider->value() - Step));
}

} // namespace gemsort
