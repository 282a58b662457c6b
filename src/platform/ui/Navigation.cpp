#include "platform/ui/Navigation.h"

#include "platform/core/World.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Raycast.h"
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

bool reachable(const World& world, const Selectable& s) {
    return s.navigable && s.isInteractable() && pointerReaches(world, s.object());
}

} // namespace

bool pointerReaches(const World& world, const Object& object) {
    const Vec2 middle = centre(object);
    const Vec2 canvas = world.canvasSize();
    if (middle.x < 0 || middle.y < 0 || middle.x > canvas.x || middle.y > canvas.y) {
        return false;
    }
    // The object's own picture, one inside it, or one of a parent it has none
    // of its own over: nothing else lies on top.
    const Object* hit = raycast(world, middle).object;
    return !hit || object.isAncestorOf(*hit) || hit->isAncestorOf(object);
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

Selectable* firstSelectable(const World& world) {
    Selectable* first = nullptr;
    for (Selectable* s : world.findComponents<Selectable>()) {
        if (!reachable(world, *s)) {
            continue;
        }
        if (s->getComponent<FocusRing>()) {
            return s;
        }
        if (!first) {
            first = s;
        }
    }
    return first;
}

} // namespace engine
