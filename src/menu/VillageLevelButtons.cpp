/*
 * Exposes the village's list of level buttons to reflection under its field name.
 */
#include "menu/VillageLevelButtons.h"

#include "menu/LevelButtonInfo.h"
#include "platform/core/Reflect.h"

namespace gemsort {

void VillageLevelButtons::reflect(engine::Reflector& r) {
    r.field("levelButtonInfos", levelButtonInfos);
}

} // namespace gemsort
