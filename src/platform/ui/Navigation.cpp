#include "platform/ui/Navigation.h"

#include "platform/core/World.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

#include <cmath>

namespace engine {
namespace {

Vec2 centre(const Object& o) {
    const auto c = o.worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

Vec2 unit(MoveDirection d) {
    switch (d) {
    case MoveDirection::Left:
        return {-1, 0};
    case MoveDirection::Right:
        return {1, 0};
    case MoveDirection::Up:
        return {0, 1};
    case MoveDirection::Down:
        return {0, -1};
    }
    return {};
}

// Whether the middle of `object` is clipped away by a RectMask above it.
bool clipped(const Object& object, Vec2 middle) {
    for (const Object* o = object.parent(); o; o = o->parent()) {
        const auto* mask = o->getComponent<RectMask>();
        if (mask && mask->enabled() && !inside(*o, middle)) {
            return true;
        }
    }
    return false;
}

// Whether a tap at the middle of `object` lands on it: the middle is on the
// canvas and inside every clip above it, and nothing but its own picture,
// one inside it, or one of a parent it has none of its own over lies there.
bool tapLands(const World& world, const Object& object) {
    const Vec2 middle = centre(object);
    const Vec2 canvas = world.canvasSize();
    if (middle.x < 0 || middle.y < 0 || middle.x > canvas.x || middle.y > canvas.y ||
        clipped(object, middle)) {
        return false;
    }
    const Object* hit = raycast(world, middle).object;
    return !hit || object.isAncestorOf(*hit) || hit->isAncestorOf(object);
}

// The nearest scroll view whose content holds `object`.
const ScrollView* scrollViewOf(const Object& object) {
    for (const Object* o = object.parent(); o; o = o->parent()) {
        const auto* view = o->getComponent<ScrollView>();
        const Object* content = view ? view->content.get() : nullptr;
        if (view && view->isActiveAndEnabled() && content && content->isAncestorOf(object)) {
            return view;
        }
    }
    return nullptr;
}

bool usable(const Selectable& s) {
    return s.navigable && s.isInteractable();
}

bool reachable(const World& world, const Selectable& s) {
    return usable(s) && pointerReaches(world, s.object());
}

} // namespace

bool pointerReaches(const World& world, const Object& object) {
    if (tapLands(world, object)) {
        return true;
    }
    const ScrollView* view = scrollViewOf(object);
    if (!view) {
        return false;
    }
    const Object& port = view->viewport ? *view->viewport.get() : view->object();
    return tapLands(world, port);
}

Selectable* findSelectable(const World& world, const Selectable& from, MoveDirection direction) {
    const Vec2 dir = unit(direction);
    const auto corners = from.object().worldCorners();
    const Vec2 half{std::abs(corners[2].x - corners[0].x) * 0.5f,
                    std::abs(corners[2].y - corners[0].y) * 0.5f};
    // From the middle of the edge facing the direction, so that a wide
    // control does not count its own neighbours as behind it.
    const Vec2 edge = centre(from.object()) + dir * half;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : world.findComponents<Selectable>()) {
        if (s == &from || !reachable(world, *s)) {
            continue;
        }
        const Vec2 to = centre(s->object()) - edge;
        const float along = to.x * dir.x + to.y * dir.y;
        if (along <= 0) {
            continue;
        }
        const float score = along / (to.x * to.x + to.y * to.y);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// In sight comes before scrolled away, then a ring before none.
Selectable* firstSelectable(const World& world) {
    Selectable* best = nullptr;
    int bestRank = 4;
    for (Selectable* s : world.findComponents<Selectable>()) {
        if (!usable(*s)) {
            continue;
        }
        const bool inSight = tapLands(world, s->object());
        if (!inSight && !pointerReaches(world, s->object())) {
            continue;
        }
        const int rank = (inSight ? 0 : 2) + (s->getComponent<FocusRing>() ? 0 : 1);
        if (rank < bestRank) {
            best = s;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace engine
