#pragma once

#include "platform/core/Math.h"

namespace engine {

// The layout of a scene object inside its parent's rectangle. The pivot's
// position is the anchor reference point (the anchors' box blended by the
// pivot) plus anchoredPosition; the size is the anchors' box plus sizeDelta.
struct Rect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    float z = 0;
    Vec3 localScale{1, 1, 1};
};

} // namespace engine
