#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gemsort {

// A village's information button on the map. The map is copied into the
// menu from its own file, which cannot name the menu's popup, so the button
// finds the popup when pressed and hands it the village's name.
class VillageInfo : public engine::Behaviour<VillageInfo> {
public:
    static constexpr const char* kTypeName = "VillageInfo";

    // As the popup's description table spells it.
    std::string VillageName;

    // Opens the village information popup on this village.
    void OpenPopUp();

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
