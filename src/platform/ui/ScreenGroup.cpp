/*
 * Combines the screen groups on an object and its ancestors into one answer. allGroups climbs from
 * the object to the root and stops at the first enabled group that fails the test; the static
 * queries differ only in the test they pass. show and hide just set the three fields, which take
 * effect when they are next read.
 */
#include "platform/ui/ScreenGroup.h"

#include "platform/core/Reflect.h"

#include <algorithm>

namespace engine {
namespace {

// Whether `test` holds for every enabled group on the object and above it.
template <class Test> bool allGroups(const Object& object, Test test) {
    for (const Object* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const auto* group = dynamic_cast<const ScreenGroup*>(c.get());
            if (group && group->enabled() && !test(*group)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void ScreenGroup::show() {
    alpha = 1;
    interactable = true;
    blocksInput = true;
}

void ScreenGroup::hide() {
    alpha = 0;
    interactable = false;
    blocksInput = false;
}

float ScreenGroup::alphaAt(const Object& object) {
    float product = 1;
    allGroups(object, [&](const ScreenGroup& g) {
        product *= std::clamp(g.alpha, 0.0f, 1.0f);
        // The test never fails, so the climb reaches the root and each enabled group's alpha is
        // multiplied in: 0.5 under 0.5 gives 0.25.
        return true;
    });
    return product;
}

bool ScreenGroup::interactableAt(const Object& object) {
    return allGroups(object, [](const ScreenGroup& g) { return g.interactable; });
}

bool ScreenGroup::blocksInputAt(const Object& object) {
    return allGroups(object, [](const ScreenGroup& g) { return g.blocksInput; });
}

void ScreenGroup::reflect(Reflector& r) {
    r.field("alpha", alpha);
    r.field("interactable", interactable);
    r.field("blocksInput", blocksInput);
    r.operation("show", &ScreenGroup::show);
    r.operation("hide", &ScreenGroup::hide);
}

} // namespace engine
