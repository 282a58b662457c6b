#pragma once

#include "platform/core/Math.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenTarget.h"

#include <functional>

namespace engine {

class TweenManager;
class World;

// A tween from a start value to an end value: set at each step, or with
// additive mode added as an offset.
template <class T> class ValueTween final : public PropertyTween<T> {
public:
    using typename PropertyTween<T>::Getter;
    using typename PropertyTween<T>::Setter;

    ValueTween(TweenTarget target, Getter get, Setter set, T to, float duration)
        : PropertyTween<T>(std::move(target), std::move(get), std::move(set), duration), to_(to) {}

    void setFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
    }

private:
    TweenCore::Abilities abilities() const override { return {.relative = true, .additive = true}; }

    void capture() override {
        if (!hasFrom_) {
            from_ = this->read();
        }
        end_ = this->relative() ? tweenmath::plus(from_, to_) : to_;
        change_ = tweenmath::minus(end_, from_);
        this->clearOffset(tweenmath::minus(from_, from_));
    }

    void apply(float eased) override {
        if (this->additive()) {
            this->showOffset(eased == 1 ? change_ : tweenmath::times(change_, eased));
        } else {
            this->write(eased == 1 ? end_ : tweenmath::plus(from_, tweenmath::times(change_, eased)));
        }
    }

    T to_;
    T from_{};
    T end_{};
    T change_{};
    bool hasFrom_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

// Gives `manager` a new value tween; an empty handle without a manager.
// Made for float, Vec2, Vec3 and Color.
template <class T>
Tween addValueTween(TweenManager* manager, TweenTarget target, typename ValueTween<T>::Getter get,
                    typename ValueTween<T>::Setter set, T to, float duration);

// Tweens of any property a getter and a setter reach, run by `world`; the
// target is what the tween belongs to (TweenTarget::of(component)). Image
// alpha, colours, fill amounts, material floats and volumes are built on
// these.
Tween tweenFloat(World& world, TweenTarget target, std::function<float()> get,
                 std::function<void(const float&)> set, float to, float duration);
Tween tweenVec2(World& world, TweenTarget target, std::function<Vec2()> get,
                std::function<void(const Vec2&)> set, Vec2 to, float duration);
Tween tweenVec3(World& world, TweenTarget target, std::function<Vec3()> get,
                std::function<void(const Vec3&)> set, Vec3 to, float duration);
Tween tweenColor(World& world, TweenTarget target, std::function<Color()> get,
                 std::function<void(const Color&)> set, Color to, float duration);

template <class T> Tween& Tween::setFrom(const T& value) {
    return with([&](TweenCore& core) {
        if (auto* typed = dynamic_cast<ValueTween<T>*>(&core)) {
            typed->setFrom(value);
        } else {
            core.warn("tween: start value of another type than the tween's; ignored");
        }
    });
}

} // namespace engine
