/*
 * Finds what the pointer is over by walking the object tree depth first. Each qualifying graphic
 * overwrites the previous hit, so the last one written is the one left on top. An object that
 * fails a check ends the walk for its whole subtree, and the interactable flag is passed down by
 * value, so a group never affects its object's siblings.
 */
#include "platform/ui/Raycast.h"

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenGroup.h"

#include <algorithm>

namespace engine {

// A mirrored object (negative scale) has its corners the other way round.
bool inside(const Object& o, Vec2 p) {
    // Corners 0 and 2 are opposite ones, so their minimum and maximum span the rectangle.
    const auto c = o.worldCorners();
    return p.x >= std::min(c[0].x, c[2].x) && p.x <= std::max(c[0].x, c[2].x) &&
           p.y >= std::min(c[0].y, c[2].y) && p.y <= std::max(c[0].y, c[2].y);
}

namespace {

template <class T> const T* enabledComponent(const Object& o) {
    for (const auto& c : o.components()) {
        if (const auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled()) {
            return t;
        }
    }
    return nullptr;
}

struct Walk {
    Vec2 point;
    RaycastHit hit;

    // `interactable` carries the groups above `o`.
    void visit(const Object& o, bool interactable) {
        if (!o.activeSelf()) {
            return;
        }
        for (const auto& c : o.components()) {
            if (const auto* group = dynamic_cast<const ScreenGroup*>(c.get()); group && group->enabled()) {
                if (!group->blocksInput) {
                    return;
                }
                interactable = interactable && group->interactable;
            }
        }
        // Not enabledComponent, because here it is the disabled component that matters.
        if (const auto* input = o.getComponent<PointerInput>(); input && !input->enabled()) {
            return;
        }
        // The mask's own graphic is skipped along with its children.
        if (enabledComponent<RectMask>(o) && !inside(o, point)) {
            return;
        }
        for (const auto& c : o.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget && inside(o, point)) {
                hit = {const_cast<Object*>(&o), interactable};
                // One matching graphic is enough; the children visited next may still replace this
                // hit.
                break;
            }
        }
        for (const auto& child : o.children()) {
            visit(*child, interactable);
        }
    }
};

} // namespace

RaycastHit raycast(const World& world, Vec2 point) {
    Walk walk{point, {}};
    for (const auto& root : world.roots()) {
        walk.visit(*root, true);
    }
    return walk.hit;
}

} // namespace engine
