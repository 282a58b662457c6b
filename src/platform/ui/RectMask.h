#pragma once

#include "platform/core/Component.h"

namespace engine {

// Clips what lies below it to its rectangle, for drawing and for the
// pointer alike: a list entry scrolled out of its viewport can be neither
// seen nor tapped.
class RectMask : public Behaviour<RectMask> {
public:
    static constexpr const char* kTypeName = "RectMask";
};

} // namespace engine
