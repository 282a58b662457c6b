#include "app/CommonUtils.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/PointerEvents.h"
#include "puzzle/SortingGame.h"
#include "story/PageControls.h"

namespace gemsort {

// The board follows the window's shape. The back keys and the controller's
// B close what lies on top first, then pause the puzzle in play or resume
// it; a story cutscene over it has a pause of its own.
void SortingGame::update() {
    fitBoard();
    const bool back =
        backKeyWentDown(world()) || engine::InputRouter::of(world()).keyWentDown(engine::Key::ControllerB);
    if (back && !CutSceneStarted && !closeTopPanel() && PauseMenu) {
        PauseToggle();
    }
}

bool SortingGame::closeTopPanel() {
    engine::Object* close = nullptr;
    for (const auto* overlay : {&oneWay_, &hint_}) {
        if (engine::Object* shown = overlay->get(); shown && !close) {
            close = shown->find(kOverlayClose);
        }
    }
    if (engine::Object* panel = howToPlayClose.get(); !close && panel && panel->activeInHierarchy() &&
                                                      engine::ScreenGroup::alphaAt(*panel) > 0 &&
                                                      engine::ScreenGroup::blocksInputAt(*panel)) {
        close = panel;
    }
    if (!close) {
        return false;
    }
    // As Enter on it would: the control's press, then its action.
    std::vector<engine::SubmitHandler*> handlers;
    for (const auto& component : close->components()) {
        if (auto* handler = dynamic_cast<engine::SubmitHandler*>(component.get())) {
            handlers.push_back(handler);
        }
    }
    for (engine::SubmitHandler* handler : handlers) {
        handler->onSubmit();
    }
    return true;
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
