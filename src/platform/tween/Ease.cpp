/*
 * Maps linear progress to eased progress with closed formulas. evaluateEase settles both ends
 * first, then picks a formula by easing, with shared helpers for the power and bounce families.
 * In-out forms written as two formulas change over at t = 0.5, where both halves give 0.5. No
 * state is kept between calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The overshoot of the back curves, about 10 %, and its in-out counterpart.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Angular frequencies of the elastic curves: a period of 0.3 (0.45 in-out).
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float outBounce(float t) {
    // n is d squared, so neighbouring parabolas meet at 1: n * t * t is 1 at t = 1 / d, and the
    // second, centred on 1.5 / d with its low point at 0.75, gives 0.25 + 0.75 there.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a power curve of degree n.
float inOutPower(float t, float n) {
    // For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875, mirror
    // images about the middle.
    return t < 0.5f ? std::pow(2.0f, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

float outPower(float t, float n) {
    return 1 - std::pow(1 - t, n);
}

} // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are fixed here because some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return inOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return outPower(t, 3);
    case Ease::InOutCubic:
        return inOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return outPower(t, 4);
    case Ease::InOutQuart:
        return inOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return outPower(t, 5);
    case Ease::InOutQuint:
        return inOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        // Dips below 0 before it rises: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        // The shift of 10.75 puts the sine at -1 when t = 1, so the negated product arrives at 1
        // there.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                   : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce:
        // The Out curve turned around in both time and value, so the small bounces come first.
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator; progress then stays linear.
    return t;
}

const std::vector<std::string>& easeNames() {
    // The entries must keep the enum's order, so a new easing goes at the same place in both
    // lists.
    static const std::vector<std::string> names{
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    return names;
}

} // namespace engine
