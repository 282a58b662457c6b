/*
 * Derives the world's canvas size from the screen's pixel size and the match value, and sets it on
 * enable, on every update and when the match changes.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    if (isActiveAndEnabled()) {
        apply();
    }
}

Vec2 CanvasScaler::canvasSizeFor(Vec2 pixels, float match) {
    const Vec2 reference = World::kReferenceSize;
    // Without this, a zero size would reach the logarithm below.
    if (pixels.x <= 0 || pixels.y <= 0) {
        return reference;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    // With a 2340 by 1080 reference, 4680 by 1080 pixels and a match of 0.5, the logs are 1 and 0,
    // the scale is about 1.414 and the canvas about 3309 by 764.
    const float logScale = lerp(std::log2(pixels.x / reference.x), std::log2(pixels.y / reference.y), t);
    const float scale = std::exp2(logScale);
    return {pixels.x / scale, pixels.y / scale};
}

void CanvasScaler::apply() {
    world().setCanvasSize(canvasSizeFor(Screen::of(world()).size(), match_));
}

void CanvasScaler::reflect(Reflector& r) {
    r.field("matchWidthOrHeight", match_);
}

} // namespace engine
