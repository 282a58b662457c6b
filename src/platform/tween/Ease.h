#pragma once

#include <string>
#include <vector>

namespace engine {

// The shape of a tween's progress over time. Every family comes in an
// accelerating (In), a decelerating (Out) and a symmetric (InOut) form.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A tween eases out-quad unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress t. Exactly 0 at t <= 0 and exactly 1
// at t >= 1, so a tween lands on its end values; back and elastic curves
// overshoot the 0..1 range in between.
float evaluateEase(Ease ease, float t);

// The names of the easings in declaration order, as scene files spell them.
const std::vector<std::string>& easeNames();

} // namespace engine
