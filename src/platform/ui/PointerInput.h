#pragma once

#include "platform/core/Component.h"

namespace engine {

// A canvas's pointer input. While it is disabled nothing below its object
// takes the pointer, and taps go to whatever lies beneath (a paused
// cutscene's canvas, say). Objects under no such component take the
// pointer as usual.
class PointerInput : public Behaviour<PointerInput> {
public:
    static constexpr const char* kTypeName = "PointerInput";
};

} // namespace engine
