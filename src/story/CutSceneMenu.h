#pragma once

#include "platform/core/Component.h"

namespace gemsort {

// What the cutscene launcher sees of the menu manager beside it: the menu
// lies above the story, so the launcher reaches the one step it needs
// through this, and the manager derives from it.
class CutSceneMenu : public engine::Component {
public:
    // Puts the menu out of the way of a cutscene loaded over it.
    virtual void TurnOffLevelSelect() = 0;
};

} // namespace gemsort
