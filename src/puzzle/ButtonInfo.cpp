/*
 * Hands a pillar's fields to the Reflector, each under a fixed name.
 */
#include "puzzle/ButtonInfo.h"

#include "platform/core/Reflect.h"

namespace gemsort {

void ButtonInfo::reflect(engine::Reflector& r) {
    // The names are separate strings, so renaming a member in the class leaves the name the
    // Reflector sees unchanged.
    r.field("buttonId", buttonId);
    r.field("pillarLightParent", pillarLightParent);
    r.field("gemsParent", gemsParent);
    r.field("pillarSourceGlow", pillarSourceGlow);
    r.field("pillarDestGlow", pillarDestGlow);
    r.field("pillarSelectColour", pillarSelectColour);
    r.field("pillarSquare1", pillarSquare1);
    r.field("pillarSquare2", pillarSquare2);
    r.field("connections", connections);
    r.field("pillarName", pillarName);
    r.field("numberSprite", numberSprite);
    r.field("center", center);
    r.field("selectedGlow", selectedGlow);
}

} // namespace gemsort
