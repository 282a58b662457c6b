/*
 * Pauses and resumes a cutscene page by moving its popup, the game's time scale and the mixer
 * together, so callers should use these functions rather than change one of the three alone.
 */
#include "story/PageControls.h"

#include "app/PreventDeselectionGroup.h"
#include "base/LevelSelection.h"
#include "base/WellKnown.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {

void showPagePause(engine::World& world, engine::ScreenGroup& popup) {
    popup.show();
    world.time().timeScale = 0;
    world.subsystem<engine::AudioSystem>().mixer().setPaused(true);
}

void hidePagePause(engine::World& world, engine::ScreenGroup* popup) {
    if (popup) {
        popup->hide();
    }
    // Time and sound resume even without a popup, and the scale returns to 1 whatever it was
    // before.
    world.time().timeScale = 1;
    world.subsystem<engine::AudioSystem>().mixer().setPaused(false);
}

void togglePagePause(engine::World& world, engine::ScreenGroup& popup) {
    // A popup still fading, at alpha 0.4 say, counts as closed and is shown.
    if (popup.alpha < 1) {
        showPagePause(world, popup);
    } else {
        hidePagePause(world, &popup);
    }
}

void leavePageForMenu(engine::World& world) {
    world.loadSceneAsync(Scenes::kMainMenu);
    LevelSelection::LevelClicked = false;
}

bool backKeyWentDown(engine::World& world) {
    const auto& input = engine::InputRouter::of(world);
    return input.keyWentDown(engine::Key::Home) || input.keyWentDown(engine::Key::Escape) ||
           input.keyWentDown(engine::Key::Menu);
}

PreventDeselectionGroup* managerSelectionGuard(const engine::World& world) {
    engine::Object* manager = world.findWithTag(Tags::kMusic);
    // Null covers both a missing manager and one without the guard.
    return manager ? manager->getComponent<PreventDeselectionGroup>() : nullptr;
}

} // namespace gemsort
