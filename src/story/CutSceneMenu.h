#pragma once

#include "platform/core/Component.h"

namespace engine {
class ScreenGroup;
} // namespace engine

namespace gemsort {

// What the story sees of the menu manager beside it: the menu lies above
// the story, so the cutscene launcher and the gallery reach the few steps
// they need through this, and the manager derives from it.
class CutSceneMenu : public engine::Component {
public:
    // Puts the menu out of the way of a cutscene loaded over it.
    virtual void TurnOffLevelSelect() = 0;
    // The screens a gallery cutscene hides, and the gallery it hands back
    // to; none where the menu has no such screen.
    virtual engine::ScreenGroup* landingGroup() const { return nullptr; }
    virtual engine::ScreenGroup* levelSelectGroup() const { return nullptr; }
    virtual engine::ScreenGroup* galleryGroup() const { return nullptr; }
    // The menu again after a cutscene played from the gallery.
    virtual void StartFromGallery() {}
};

} // namespace gemsort
