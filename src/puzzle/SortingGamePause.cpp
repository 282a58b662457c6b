#include "app/CommonUtils.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "puzzle/SortingGame.h"
#include "story/PageControls.h"

namespace gemsort {

// The back keys pause the puzzle in play; a story cutscene over it has a
// pause of its own.
void SortingGame::update() {
    if (backKeyWentDown(world()) && PauseMenu && !CutSceneStarted) {
        PauseToggle();
    }
}

void SortingGame::pauseGame() {
    CommonUtils::pauseWorld(world(), *PauseMenu);
    playClipFirst(kPause);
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
    CommonUtils::resumeWorld(world());
    awayHold_ = false;
    playClipFirst(kPause);
}

// Going to the background pauses a puzzle in play, and nothing sounds while
// the application is away. Coming back lifts that silence only: the popup
// stays up, the music held with it, and the player resumes from there. A
// solved puzzle on its way out, or a story cutscene, is left to run.
void SortingGame::onApplicationPause(bool paused) {
    engine::Mixer& mixer = world().subsystem<engine::AudioSystem>().mixer();
    if (paused && !CutSceneStarted && !gameEnded_ && PauseMenu) {
        pauseGame();
        mixer.setPaused(true);
        awayHold_ = true;
    } else if (!paused && awayHold_) {
        mixer.setPaused(false);
        awayHold_ = false;
    }
}

} // namespace gemsort
