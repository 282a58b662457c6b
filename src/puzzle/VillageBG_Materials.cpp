/*
 * Registers a village's materials and music with the reflector, each under its own field name.
 */
#include "puzzle/VillageBG_Materials.h"

#include "platform/core/Reflect.h"

namespace gemsort {

void VillageBG_Materials::reflect(engine::Reflector& r) {
    r.field("bg", bg);
    r.field("cloud", cloud);
    r.field("fg", fg);
    r.field("numbers", numbers);
    r.field("villageBGM", villageBGM);
}

} // namespace gemsort
