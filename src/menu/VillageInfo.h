#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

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
    // The fog of war's object, west edge first: while the fog covers the
    // button, the arrow keys pass it by, so that the focus never goes where
    // the player sees nothing.
    engine::Handle<engine::Object> Fog;
    // How deep into the fog, as a share of the fog object's width, a button
    // still shows well enough to be reached by the keys.
    float SeenShare = 0.1f;

    // Opens the village information popup on this village.
    void OpenPopUp();

    // Whether the button stands clear of the fog, or so little into it that it shows.
    bool clearOfFog() const;

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};

} // namespace gemsort
