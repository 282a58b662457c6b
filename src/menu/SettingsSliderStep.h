#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace gemsort {

// Lets a keyboard or controller player set a volume slider, whose arrows
// move the selection: each Enter or A turns the slider on its object down by
// one step, and from its lowest value back up to its highest.
class SettingsSliderStep : public engine::Behaviour<SettingsSliderStep>, public engine::SubmitHandler {
public:
    static constexpr const char* kTypeName = "SettingsSliderStep";

    // Decibels per press.
    float Step = 10;

    void onSubmit() override;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
