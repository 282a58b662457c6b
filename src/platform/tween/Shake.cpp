/*
 * Shakes an object's local position by laying a zigzag of offsets over it. shakePosition draws the
 * whole path up front from the manager's random generator, and ShakeTween then interpolates
 * between neighbouring points and passes the result on as an offset, not as a position. The path
 * begins and ends at zero, which brings the object back to rest.
 */
#include "platform/tween/Shake.h"

#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Offsets from the rest position at evenly spaced times, from rest back to
// rest.
std::vector<Vec3> shakePath(float duration, const ShakeSettings& s, std::mt19937& random) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // At least two segments, so that one swing lies between the resting ends. 0.5 s at vibrato 10
    // gives 5 segments: six points, four of them swings.
    const int segments = std::max(2, static_cast<int>(std::lround(duration * s.vibrato)));
    const float spread = std::clamp(s.randomness, 0.0f, 180.0f) * kPi / 180;
    std::uniform_real_distribution<float> turn(-spread, spread);
    float angle = std::uniform_real_distribution<float>(0, 2 * kPi)(random);
    std::vector<Vec3> path(static_cast<std::size_t>(segments) + 1);
    for (int i = 1; i < segments; ++i) {
        // With 5 segments and strength 1 the fading swings reach 0.8, 0.6, 0.4 and 0.2.
        const float reach = s.fadeOut ? s.strength * static_cast<float>(segments - i) / segments : s.strength;
        angle += kPi + turn(random);
        path[static_cast<std::size_t>(i)] = {std::cos(angle) * reach, std::sin(angle) * reach, 0};
    }
    return path;
}

class ShakeTween final : public PropertyTween<Vec3> {
public:
    ShakeTween(TweenTarget target, Getter get, Setter set, float duration, std::vector<Vec3> path,
               bool snapping)
        : PropertyTween<Vec3>(std::move(target), std::move(get), std::move(set), duration),
          path_(std::move(path)), snapping_(snapping) {
        setAlwaysLayered();
    }

private:
    void capture() override { clearOffset({}); }

    void apply(float eased) override {
        const auto segments = static_cast<float>(path_.size() - 1);
        // Easing may overshoot 0..1, which would index outside the path.
        const float along = std::clamp(eased * segments, 0.0f, segments);
        // Stops one short of the last point so that i + 1 exists: at the end of 5 segments i is 4
        // with fraction 1, which is the last point.
        const auto i = std::min(static_cast<std::size_t>(along), path_.size() - 2);
        Vec3 offset = lerp(path_[i], path_[i + 1], along - static_cast<float>(i));
        if (snapping_) {
            offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        }
        showOffset(offset);
    }

    std::vector<Vec3> path_;
    bool snapping_;
};

} // namespace

Tween shakePosition(Object& object, float duration, const ShakeSettings& settings) {
    auto* manager = TweenManager::forObject(object);
    if (!manager) {
        return {};
    }
    // The functions hold a plain pointer, so they must run only while the target lives.
    Object* o = &object;
    auto core = std::make_shared<ShakeTween>(
        TweenTarget::of(object), [o] { return o->localPosition(); },
        [o](const Vec3& p) { o->setLocalPosition(p); }, duration,
        shakePath(duration, settings, manager->random()), settings.snapping);
    core->setEase(Ease::Linear);
    return manager->add(std::move(core));
}

} // namespace engine
