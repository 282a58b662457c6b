#pragma once

#include "audio/TapFeedback.h"

namespace gemsort {

// The same tap feedback as UIOptions, under the name some controls carry.
class UIOptionsWithoutTriggers : public engine::Behaviour<UIOptionsWithoutTriggers, TapFeedback> {
public:
    static constexpr const char* kTypeName = "UIOptionsWithoutTriggers";
};

} // namespace gemsort
