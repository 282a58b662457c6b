#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Asset.h"
#include "platform/ui/Material.h"

namespace engine {
class Reflector;
}

namespace gemsort {

// The look and music of one village, as the puzzle scene dresses itself
// for the village of the chosen puzzle.
struct VillageBG_Materials {
    engine::Asset<engine::Material> bg;
    engine::Asset<engine::Material> cloud;
    engine::Asset<engine::Material> fg;
    // Colours the pillars' count pictures.
    engine::Asset<engine::Material> numbers;
    engine::ClipAsset villageBGM;

    void reflect(engine::Reflector& r);
};

} // namespace gemsort
