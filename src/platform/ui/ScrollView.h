#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

// A viewport onto content larger than it (a wide map, a long list),
// moved by dragging, coasting on after a fling, and by the mouse wheel. The
// content never leaves the viewport's edges. Normalised positions run from 0 (the content's left
// or bottom edge at the viewport's) to 1 (its right or top edge at the
// viewport's).
class ScrollView : public Behaviour<ScrollView>, public DragHandler, public ScrollHandler {
public:
    static constexpr const char* kTypeName = "ScrollView";

    Handle<Object> content;
    // This object when unset.
    Handle<Object> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Coast on after a drag.
    bool inertia = true;
    // The share of its speed a coasting content keeps after one second.
    float decelerationRate = 0.135f;
    // Canvas units one notch of the wheel moves the content. A view that
    // scrolls only sideways takes the wheel's usual turn (away from the
    // player: towards the start) as sideways too.
    float scrollSensitivity = 120;
    Event<> beginDrag;
    Event<> drag;
    Event<> endDrag;
    // After the wheel moved the content.
    Event<> scrolled;

    // 0 when the content is no larger than the viewport on that axis.
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    // Held to 0..1; nothing moves on an axis the content does not overflow.
    void setHorizontalNormalizedPosition(float position);
    void setVerticalNormalizedPosition(float position);

    // Canvas units per second of the coasting content.
    Vec2 velocity() const { return motion_.velocity; }
    void setVelocity(Vec2 velocity) { motion_.velocity = velocity; }
    bool isDragging() const { return motion_.dragging; }

    // Brings the content back inside the viewport's edges after its size or
    // the viewport's has changed.
    void updateLayout();

    void onPotentialDrag(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void onScroll(const PointerEvent& event) override;

    void reflect(Reflector& r) override;

protected:
    // Scrolling runs on real time, so a paused game's lists still coast.
    void update() override;

private:
    struct Bounds {
        Vec2 viewLo;
        Vec2 viewSize;
        Vec2 contentLo;
        Vec2 contentSize;
    };
    bool bounds(Bounds& out) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float position);
    // Moves the content by `offset` canvas units on the free axes, held
    // inside the edges; the part of the offset that was held back.
    Vec2 moveContent(Vec2 offset);
    void shift(Vec2 offset);

    // How the content is moving. A copy starts at rest.
    struct Motion {
        Vec2 velocity;
        bool dragging = false;
        Vec2 dragStartPointer;
        Vec2 dragStartContent;
        Vec2 previousContent;
        Motion() = default;
        Motion(const Motion&) {}
        Motion& operator=(const Motion&) = delete;
    };
    Motion motion_;
};

} // namespace engine
