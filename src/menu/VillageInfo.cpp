#include "menu/VillageInfo.h"

#include "menu/MapSceneManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace gemsort {

void VillageInfo::OpenPopUp() {
    const auto popups = world().findComponents<MapSceneManager>();
    if (popups.empty()) {
        services().log.line("VillageInfo on " + object().name() + ": no village information popup");
        return;
    }
    popups.front()->OpenPopUp(VillageName);
}

void VillageInfo::reflect(engine::Reflector& r) {
    r.field("VillageName", VillageName);
    r.operation("OpenPopUp", &VillageInfo::OpenPopUp);
}

} // namespace gemsort
