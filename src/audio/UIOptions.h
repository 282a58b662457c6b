#pragma once

#include "audio/TapFeedback.h"

namespace gemsort {

// The tap feedback of a control: click, press animation, then onInteraction.
class UIOptions : public engine::Behaviour<UIOptions, TapFeedback> {
public:
    static constexpr const char* kTypeName = "UIOptions";
};

} // namespace gemsort
