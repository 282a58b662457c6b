/*
 * Ties a map button to the village popup and to the fog. A press looks the popup up in the world
 * and passes it VillageName, while each update measures the button against the fog's rectangle and
 * lets keyboard navigation in or keeps it out.
 */
#include "menu/VillageInfo.h"

#include "menu/MapSceneManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace gemsort {

void VillageInfo::OpenPopUp() {
    const auto popups = world().findComponents<MapSceneManager>();
    if (popups.empty()) {
        services().log.line("VillageInfo on " + object().name() + ": no village information popup");
        return;
    }
    popups.front()->OpenPopUp(VillageName);
}

bool VillageInfo::clearOfFog() const {
    const engine::Object* fog = Fog.get();
    if (!fog) {
        return true;
    }
    const auto bank = fog->worldCorners();
    // Taking the smaller x and the absolute width keeps this right for a mirrored fog object. With
    // fog from x = 0 to 100 and SeenShare 0.1, a middle at 9 is clear and one at 10 is not.
    const float west = std::min(bank[0].x, bank[2].x);
    const float width = std::abs(bank[2].x - bank[0].x);
    const auto own = object().worldCorners();
    const float middle = (own[0].x + own[2].x) * 0.5f;
    return middle < west + width * SeenShare;
}

void VillageInfo::update() {
    if (engine::Selectable* button = getComponent<engine::Selectable>()) {
        button->navigable = clearOfFog();
    }
}

void VillageInfo::reflect(engine::Reflector& r) {
    r.field("VillageName", VillageName);
    r.field("Fog", Fog);
    r.field("SeenShare", SeenShare);
    r.operation("OpenPopUp", &VillageInfo::OpenPopUp);
}

} // namespace gemsort
