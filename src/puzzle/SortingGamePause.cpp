#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "puzzle/SortingGame.h"
#include "story/PageControls.h"

namespace gemsort {
namespace {

void setAudioPaused(engine::World& world, bool paused) {
    world.subsystem<engine::AudioSystem>().mixer().setPaused(paused);
}

} // namespace

// The back keys pause the puzzle in play; a story cutscene over it has a
// pause of its own.
void SortingGame::update() {
    if (backKeyWentDown(world()) && PauseMenu && !CutSceneStarted) {
        PauseToggle();
    }
}

void SortingGame::pauseGame() {
    PauseMenu->show();
    world().time().timeScale = 0;
    playClipFirst(kPause);
    setAudioPaused(world(), true);
}

void SortingGame::PauseToggle() {
    engine::ScreenGroup* menu = PauseMenu.get();
    if (!menu) {
        return;
    }
    if (menu->alpha < 1) {
        pauseGame();
        return;
    }
    menu->hide();
    // The pause is lifted on both sides of the time change, as the popup's
    // own resume does, so no sound is left held whatever runs in between.
    setAudioPaused(world(), false);
    world().time().timeScale = 1;
    setAudioPaused(world(), false);
    playClipFirst(kPause);
}

// Going to the background pauses a puzzle in play; the player comes back to
// the popup and resumes from there. A solved puzzle on its way out, or a
// story cutscene, is left to run.
void SortingGame::onApplicationPause(bool paused) {
    if (paused && !CutSceneStarted && !gameEnded_ && PauseMenu) {
        pauseGame();
    }
}

} // namespace gemsort
