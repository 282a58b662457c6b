#pragma once

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

#include <functional>

namespace engine {

// Sums and scalings of the values a tween can blend, colours included
// (which the core's Color leaves out on purpose).
namespace tweenmath {
inline float plus(float a, float b) {
    return a + b;
}
inline Vec2 plus(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 plus(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float minus(float a, float b) {
    return a - b;
}
inline Vec2 minus(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 minus(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float times(float a, float s) {
    return a * s;
}
inline Vec2 times(Vec2 a, float s) {
    return a * s;
}
inline Vec3 times(Vec3 a, float s) {
    return a * s;
}
inline Color times(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
} // namespace tweenmath

// A tween of one property read and written through closures on a target,
// either setting values or, layered, adding offsets to whatever the
// property holds. The closures may hold raw pointers into the target: they
// only run while the target lives.
template <class T> class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(TweenTarget target, Getter get, Setter set, float duration)
        : TweenCore(std::move(target), duration), get_(std::move(get)), set_(std::move(set)) {}

    void lift() override {
        if (!this->started() || lifted_) {
            return;
        }
        set_(tweenmath::minus(get_(), offset_));
        liftedOffset_ = offset_;
        offset_ = tweenmath::minus(offset_, offset_);
        lifted_ = true;
    }

    void settle() override {
        if (!lifted_) {
            return;
        }
        lifted_ = false;
        set_(tweenmath::plus(get_(), liftedOffset_));
        offset_ = liftedOffset_;
    }

protected:
    T read() const { return get_(); }
    void write(const T& value) { set_(value); }
    // Shows `offset` in place of the offset shown so far.
    void showOffset(const T& offset) {
        lifted_ = false;
        set_(tweenmath::plus(get_(), tweenmath::minus(offset, offset_)));
        offset_ = offset;
    }
    // Nothing added yet; `zero` is the value type's zero.
    void clearOffset(const T& zero) {
        offset_ = zero;
        lifted_ = false;
    }

private:
    Getter get_;
    Setter set_;
    // What the tween has added to the property so far, and what it took off
    // when lifted.
    T offset_{};
    T liftedOffset_{};
    bool lifted_ = false;
};

} // namespace engine
