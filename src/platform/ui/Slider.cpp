/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. The setters
 * pass values through held, and setValue notifies listeners only when the held result differs from
 * the current value. Presses and drags become a share of the slider's width and end in setValue
 * too.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Reflect.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::held(float value) const {
    // The range may run backwards, but std::clamp needs its lower limit first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    const float v = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::setValue(float value) {
    const float v = held(value);
    if (v == value_) {
        return;
    }
    setValueWithoutNotify(v);
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = held(value);
    place();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backward one works: from 10 to 0, a value of 8 gives
    // -2 / -10 = 0.2.
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    setValue(lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)));
}

void Slider::setFromPointer(const PointerEvent& event) {
    if (!isInteractable()) {
        return;
    }
    const auto corners = object().worldCorners();
    const float width = corners[2].x - corners[0].x;
    if (width > 0) {
        // A drag past either end gives a share outside 0..1, which setNormalizedValue clamps.
        setNormalizedValue((event.position.x - corners[0].x) / width);
    }
}

void Slider::onPointerDown(const PointerEvent& event) {
    setFromPointer(event);
}

void Slider::onDrag(const PointerEvent& event) {
    setFromPointer(event);
}

void Slider::place() {
    const float t = normalizedValue();
    if (Object* fill = fillRect.get()) {
        // The fill stretches from the left edge to the share, while both handle anchors meet at
        // it.
        fill->rect().anchorMin.x = 0;
        fill->rect().anchorMax.x = t;
    }
    if (Object* handle = handleRect.get()) {
        handle->rect().anchorMin.x = t;
        handle->rect().anchorMax.x = t;
    }
}

void Slider::awake() {
    // reflect exposes value_ directly, so a value written that way is held to the range here,
    // without an event.
    setValueWithoutNotify(value_);
}

void Slider::reflect(Reflector& r) {
    reflectSelectable(r);
    r.field("minValue", min_);
    r.field("maxValue", max_);
    r.field("wholeNumbers", wholeNumbers_);
    r.field("value", value_);
    r.field("fillRect", fillRect);
    r.field("handleRect", handleRect);
    r.field("onValueChanged", onValueChanged);
    r.operation("setValue", &Slider::setValue);
}

} // namespace engine
