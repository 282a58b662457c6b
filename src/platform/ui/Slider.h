#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A value in a range, set by pressing or dragging across the control from
// its left edge (the minimum) to its right edge (the maximum), or by code.
// The value never leaves the range.
class Slider : public Behaviour<Slider, Selectable>, public PointerDownHandler, public DragHandler {
public:
    static constexpr const char* kTypeName = "Slider";

    // Stretched from the left edge to the value.
    Handle<Object> fillRect;
    // Moved to the value.
    Handle<Object> handleRect;
    // The new value, after every change.
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The value is held inside the new range (with the change event when
    // that moves it).
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    // Held inside the range and rounded for whole numbers; raises
    // onValueChanged when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent&) override {}
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent&) override {}

    void reflect(Reflector& r) override;
    // "setValue" with a number, and the selectable's.

protected:
    // Values read from a file are brought into range without an event.
    void awake() override;

private:
    float held(float value) const;
    void setFromPointer(const PointerEvent& event);
    void place();

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

} // namespace engine
