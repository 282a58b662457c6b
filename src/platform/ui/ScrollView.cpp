/*
 * Moves a content object within a viewport. Drags, the wheel and coasting go through moveContent,
 * which clamps each free axis and returns what it could not apply; setNormalized and updateLayout
 * work out their own clamped offset, and all of them end in shift. onBeginDrag records the
 * starting points, onDrag places the content relative to them, and update measures the speed
 * during the drag and spends it afterwards.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this many units per second a coasting content stops.
constexpr float kRestingSpeed = 1;
// How quickly the measured drag speed follows the pointer, per second.
constexpr float kSpeedFollow = 10;

float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float axisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

Vec2 flat(Vec3 v) {
    return {v.x, v.y};
}

} // namespace

// Fills `out` with the lower-left corner and the size of both rectangles. It is left unfilled when
// this returns false, so callers check the result first.
bool ScrollView::bounds(Bounds& out) const {
    const Object* c = content.get();
    const Object* v = viewport ? viewport.get() : &object();
    if (!c || !v) {
        return false;
    }
    const auto view = v->worldCorners();
    const auto inner = c->worldCorners();
    out = {view[0], view[2] - view[0], inner[0], inner[2] - inner[0]};
    return true;
}

float ScrollView::normalized(int axis) const {
    Bounds b;
    if (!bounds(b)) {
        return 0;
    }
    const float hidden = axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis);
    if (hidden <= 0) {
        return 0;
    }
    // With a view of 100 and content of 300, 200 is hidden; content starting 50 before the view's
    // low edge gives 50 / 200 = 0.25.
    return (axisOf(b.viewLo, axis) - axisOf(b.contentLo, axis)) / hidden;
}

void ScrollView::setNormalized(int axis, float position) {
    Bounds b;
    if (!bounds(b)) {
        return;
    }
    const float hidden = axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis);
    if (hidden <= 0) {
        return;
    }
    // The inverse of normalized: at 1 the content starts a full `hidden` before the view, which
    // brings the two high edges together.
    const float target = axisOf(b.viewLo, axis) - std::clamp(position, 0.0f, 1.0f) * hidden;
    Vec2 offset;
    axisOf(offset, axis) = target - axisOf(b.contentLo, axis);
    shift(offset);
}

void ScrollView::shift(Vec2 offset) {
    if (offset.x == 0 && offset.y == 0) {
        return;
    }
    // Callers have been through bounds, which fails without content, so the handle can be
    // dereferenced.
    Object& c = *content.get();
    const Vec3 p = c.worldPosition();
    c.setWorldPosition({p.x + offset.x, p.y + offset.y, p.z});
}

float ScrollView::horizontalNormalizedPosition() const {
    return normalized(0);
}
float ScrollView::verticalNormalizedPosition() const {
    return normalized(1);
}
void ScrollView::setHorizontalNormalizedPosition(float position) {
    setNormalized(0, position);
}
void ScrollView::setVerticalNormalizedPosition(float position) {
    setNormalized(1, position);
}

Vec2 ScrollView::moveContent(Vec2 offset) {
    Bounds b;
    if (!bounds(b)) {
        return {};
    }
    const bool free[2] = {horizontal, vertical};
    Vec2 applied;
    Vec2 heldBack;
    for (int axis = 0; axis < 2; ++axis) {
        if (!free[axis]) {
            continue;
        }
        const float hidden = axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis);
        const float from = axisOf(b.contentLo, axis);
        const float wanted = from + axisOf(offset, axis);
        // Content that fits the view stays where it is, so the whole offset is held back and
        // update ends any coasting on that axis.
        float to = from;
        if (hidden > 0) {
            // Content left outside the edges (resized since) may come back in
            // but never goes further out.
            const float lo = axisOf(b.viewLo, axis) - hidden;
            const float hi = axisOf(b.viewLo, axis);
            // With the view at 0 and 200 hidden, the limits are -200 and 0. Content left at 30
            // raises the upper one to 30, so a wanted 40 stays at 30 while a wanted 10 is taken.
            to = std::clamp(wanted, std::min(lo, from), std::max(hi, from));
        }
        axisOf(applied, axis) = to - from;
        // Compared as positions: offsets summed in floats differ by a hair.
        axisOf(heldBack, axis) = to == wanted ? 0 : axisOf(offset, axis) - axisOf(applied, axis);
    }
    shift(applied);
    return heldBack;
}

void ScrollView::updateLayout() {
    Bounds b;
    if (!bounds(b)) {
        return;
    }
    Vec2 offset;
    const bool free[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!free[axis]) {
            continue;
        }
        const float hidden = axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis);
        if (hidden <= 0) {
            continue;
        }
        const float from = axisOf(b.contentLo, axis);
        const float hi = axisOf(b.viewLo, axis);
        // Unlike in moveContent, the limits are not widened to the present position, so content
        // lying outside is pulled in at once.
        axisOf(offset, axis) = std::clamp(from, hi - hidden, hi) - from;
    }
    shift(offset);
}

void ScrollView::onPotentialDrag(const PointerEvent&) {
    // A press alone stops a coasting content, even if it never becomes a drag.
    motion_.velocity = {};
}

void ScrollView::onBeginDrag(const PointerEvent& event) {
    const Object* c = content.get();
    if (!c) {
        return;
    }
    motion_.dragging = true;
    motion_.velocity = {};
    motion_.dragStartPointer = event.position;
    motion_.dragStartContent = flat(c->worldPosition());
    motion_.previousContent = motion_.dragStartContent;
    beginDrag.invoke();
}

void ScrollView::onDrag(const PointerEvent& event) {
    const Object* c = content.get();
    if (!motion_.dragging || !c) {
        return;
    }
    // Measured from the start of the drag, not summed from deltas: after the pointer overshoots an
    // edge, the content waits until the pointer has come back by as much.
    const Vec2 target = motion_.dragStartContent + (event.position - motion_.dragStartPointer);
    moveContent(target - flat(c->worldPosition()));
    drag.invoke();
}

void ScrollView::onEndDrag(const PointerEvent&) {
    if (!motion_.dragging) {
        return;
    }
    // The velocity is kept, for update to coast on.
    motion_.dragging = false;
    endDrag.invoke();
}

// The wheel away from the player shows what lies above or to the left: the
// content moves down or to the right.
void ScrollView::onScroll(const PointerEvent& event) {
    if (!content) {
        return;
    }
    Vec2 turn = event.delta;
    // A turn of y = 1 becomes x = -1, and at a sensitivity of 120 the offset below is +120: the
    // content moves right, showing its start.
    if (horizontal && !vertical && std::abs(turn.y) > std::abs(turn.x)) {
        turn = {-turn.y, 0};
    }
    const Vec2 offset{horizontal ? -turn.x * scrollSensitivity : 0,
                      vertical ? -turn.y * scrollSensitivity : 0};
    motion_.velocity = {};
    moveContent(offset);
    scrolled.invoke();
}

void ScrollView::update() {
    const Object* c = content.get();
    const float dt = world().time().unscaledDeltaTime;
    // A frame time of zero would break the division below.
    if (!c || dt <= 0) {
        return;
    }
    if (motion_.dragging) {
        const Vec2 measured = (flat(c->worldPosition()) - motion_.previousContent) * (1 / dt);
        // The blend smooths out jumps between frames. At a dt of 0.02 the weight is 0.2; from 0.1
        // seconds up the measured speed is taken outright.
        motion_.velocity = lerp(motion_.velocity, measured, std::min(1.0f, dt * kSpeedFollow));
    } else if (inertia && (motion_.velocity.x != 0 || motion_.velocity.y != 0)) {
        // The power makes the slowing independent of the frame rate: two frames of half a second
        // keep the same share as one of a second.
        const float keep = std::pow(decelerationRate, dt);
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axisOf(motion_.velocity, axis);
            v *= keep;
            if (std::abs(v) < kRestingSpeed) {
                v = 0;
            }
        }
        const Vec2 heldBack = moveContent(motion_.velocity * dt);
        for (int axis = 0; axis < 2; ++axis) {
            // An axis that met an edge stops, while the other may coast on.
            if (axisOf(heldBack, axis) != 0) {
                axisOf(motion_.velocity, axis) = 0;
            }
        }
    } else if (!inertia) {
        motion_.velocity = {};
    }
    motion_.previousContent = flat(c->worldPosition());
}

void ScrollView::reflect(Reflector& r) {
    r.field("content", content);
    r.field("viewport", viewport);
    r.field("horizontal", horizontal);
    r.field("vertical", vertical);
    r.field("inertia", inertia);
    r.field("decelerationRate", decelerationRate);
    r.field("scrollSensitivity", scrollSensitivity);
    r.field("beginDrag", beginDrag);
    r.field("drag", drag);
    r.field("endDrag", endDrag);
    r.field("scrolled", scrolled);
}

} // namespace engine
