/*
 * Lists the map's component types for the engine's component registry, in one function with no
 * state of its own.
 */
#include "menu/MapComponents.h"

#include "menu/AnimationAnchors.h"
#include "menu/AspectRatioAdjuster.h"
#include "menu/CameraHandler.h"
#include "menu/CapeAnimControl.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MapFog.h"
#include "menu/MapSceneManager.h"
#include "menu/MaskAnimater.h"
#include "menu/MeshEnabler.h"
#include "menu/ObjectAnimate.h"
#include "menu/ScrollPositionFinder.h"
#include "menu/VillageInfo.h"
#include "menu/VillageLevelButtons.h"
#include "platform/services/Services.h"

namespace gemsort {

// Each type is given as a template argument, not as a name, so its header has to be included
// above. A new map component needs both an include and a line here.
void registerMapComponents(engine::Services& services) {
    services.components.add<LevelButtonInfo>();
    services.components.add<MaskAnimater>();
    services.components.add<ObjectAnimate>();
    services.components.add<MeshEnabler>();
    services.components.add<VillageLevelButtons>();
    services.components.add<VillageInfo>();
    services.components.add<MapFog>();
    services.components.add<ScrollPositionFinder>();
    services.components.add<MapSceneManager>();
    services.components.add<AspectRatioAdjuster>();
    services.components.add<AnimationAnchors>();
    services.components.add<CapeAnimControl>();
    services.components.add<CameraHandler>();
}

} // namespace gemsort
