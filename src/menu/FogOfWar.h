#pragma once

#include "platform/core/Object.h"

namespace gemsort {

// The fog-of-war area never grows wider than this, in layout units.
inline constexpr float kFogOfWarMaxWidth = 597.82f;

// The width after one level's growth, held at the cap.
inline float grownFogWidth(float width, float multiplier) {
    const float grown = width + multiplier;
    return grown < kFogOfWarMaxWidth ? grown : kFogOfWarMaxWidth;
}

// The fog-of-war width is the width of its area's rectangle.
inline float fogWidth(const engine::Object& area) {
    return area.size().x;
}

// Changes the width and keeps the height.
inline void setFogWidth(engine::Object& area, float width) {
    area.setSize({width, area.size().y});
}

} // namespace gemsort
