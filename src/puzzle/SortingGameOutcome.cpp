/*
 * Shows the player how the puzzle went and leads out of it. Refusals and running out of moves
 * slide a panel over the board, with popupAnim_ marking that one is up. A solved puzzle goes from
 * ShowLevelComplete, which stores the progress, through a chain of tweens to CheckLoading, which
 * picks either a story cutscene or the level map. Restarting and quitting load their scenes from
 * here as well. Tween callbacks reach the game through a handle, because it may be gone by the
 * time they run.
 */
#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/BannerText.h"
#include "puzzle/SortingGame.h"
#include "puzzle/StoryCutscenes.h"
#include "story/CutSceneManager.h"

namespace gemsort {

void SortingGame::ShakeFeedbackMessage() {
    playClip(kNoMovesLeft);
    if (OutOfMoves) {
        engine::shakePosition(*OutOfMoves, 1, engine::ShakeSettings{5, 10, 90, true, true});
    }
}

engine::Routine SortingGame::EndStage(std::string Text, bool reset) {
    while (animationCompleted_) {
        co_await engine::nextFrame();
    }
    // A message asked for while popupAnim_ is set is dropped, not queued. The banner runs as a
    // routine of its own, so EndStage ends a frame later without waiting for it.
    if (!popupAnim_) {
        startRoutine(ShowFeedbackMessage(Text, reset));
    }
    co_await engine::nextFrame();
}

engine::Routine SortingGame::ShowFeedbackMessage(std::string feedbackString, bool reset) {
    playClip(kFeedbackSlide);
    if (!feedbackText) {
        co_return;
    }
    if (auto* finder = feedbackText->getComponentInChildren<TextObjectFinder>(true)) {
        // The key must be set before Start, and the line is adjusted only afterwards, since
        // withLastWordsTogether works on the text the label holds by then.
        finder->Key = feedbackString;
        finder->Start();
        if (auto* shown = finder->getComponent<engine::Text>()) {
            shown->text = withLastWordsTogether(shown->text);
        }
    }
    const engine::Handle<SortingGame> self(this);
    const auto popupShown = [self] {
        if (SortingGame* game = self.get()) {
            game->popupAnim_ = true;
        }
    };
    // It waits unseen over the board and fades in as it slides.
    bannerOut_ = true;
    engine::ScreenGroup* shown = feedbackText->getComponent<engine::ScreenGroup>();
    if (shown) {
        engine::fade(*shown, 1, 0.3f);
    }
    engine::moveLocalY(*feedbackText, feedbackText->localPosition().y - kBannerSlide, 0.5f)
        .onStart(popupShown);
    // The wait runs alongside the 0.5 s slide, so the banner rests for about 1.5 s before it
    // leaves.
    co_await engine::seconds(2);
    // The object may have been destroyed during the wait, so the handle is tested again before
    // use.
    if (!feedbackText) {
        co_return;
    }
    if (reset) {
        if (shown) {
            engine::fade(*shown, 0, 0.3f);
        }
        // Adds back the distance the first slide took off, which relies on that slide being over.
        // Both flags stay set until the banner is home again.
        engine::moveLocalY(*feedbackText, feedbackText->localPosition().y + kBannerSlide, 0.3f)
            .onComplete([self] {
                if (SortingGame* game = self.get()) {
                    game->popupAnim_ = false;
                    game->bannerOut_ = false;
                }
            });
    } else {
        popupAnim_ = false;
    }
}

engine::Routine SortingGame::MovesOver(std::string Text, bool reset) {
    startRoutine(ShowMovesOver(Text, reset));
    co_await engine::nextFrame();
}

// With reset false, as OnSlotClick asks, the panel stays where it slid to and only popupAnim_ is
// cleared after the wait. With reset true it moves back up by the same 220.
engine::Routine SortingGame::ShowMovesOver(std::string /*feedbackString*/, bool reset) {
    playClipFirst(kNoMovesLeft);
    if (!OutOfMoves) {
        co_return;
    }
    const engine::Handle<SortingGame> self(this);
    if (engine::ScreenGroup* dim = outOfMovesDim.get()) {
        engine::fade(*dim, 1, 0.5f);
    }
    engine::moveLocalY(*OutOfMoves, OutOfMoves->localPosition().y - 220, 0.5f).onStart([self] {
        if (SortingGame* game = self.get()) {
            game->popupAnim_ = true;
        }
    });
    co_await engine::seconds(2);
    if (!OutOfMoves) {
        co_return;
    }
    if (reset) {
        engine::moveLocalY(*OutOfMoves, OutOfMoves->localPosition().y + 220, 0.3f).onComplete([self] {
            if (SortingGame* game = self.get()) {
                game->popupAnim_ = false;
            }
        });
    } else {
        popupAnim_ = false;
    }
}

bool SortingGame::GetSolvedStatusInPrefs(int level) const {
    return PrefKeys::levelSolved(level).get(services().prefs) == 1;
}

// The progress animation is requested for a puzzle not yet marked solved, and on a replay only for
// the last puzzle. The first case also switches the in-game tutorial off.
void SortingGame::ShowLevelComplete() {
    playClip(kLevelComplete);
    const int32_t p = LevelSelection::puzzleNum;
    PrefKeys::prevLevel.set(services().prefs, p);
    if (GetSolvedStatusInPrefs(p)) {
        if (p == LevelSelection::kLastPuzzle) {
            PrefKeys::playProgressAnim.set(services().prefs, 1);
        }
        LevelSelection::LevelClicked = false;
    } else {
        PrefKeys::playProgressAnim.set(services().prefs, 1);
        if (PrefKeys::showInGameTutorial.get(services().prefs) == 1) {
            PrefKeys::showInGameTutorial.set(services().prefs, 0);
        }
    }
    // One past the index just played, which serves two readings in CheckLoading. After index 6 the
    // value is 7: the number the player saw, matched against the cutscene table, and also the
    // index of the next puzzle, whose solved status is looked up.
    PrefKeys::curLevel.set(services().prefs, p + 1);

    engine::Image* picture =
        EndLevel_ScreenFader ? EndLevel_ScreenFader->getComponentInChildren<engine::Image>() : nullptr;
    engine::Text* words =
        EndLevel_ScreenFaderText ? EndLevel_ScreenFaderText->getComponentInChildren<engine::Text>() : nullptr;
    if (picture) {
        engine::fade(*picture, 1, 0.2f);
    }
    const engine::Handle<SortingGame> self(this);
    const engine::Handle<engine::Object> pictureObject(picture ? &picture->object() : nullptr);
    // The store outlives the world, so the choice is written even when the
    // game has gone by the time the picture is up.
    engine::PreferenceStore& prefs = services().prefs;
    const auto leave = [self, &prefs] {
        PrefKeys::curMenuScreen.set(prefs, MenuScreens::kLevelSelect);
        if (SortingGame* game = self.get()) {
            game->CheckLoading();
        }
    };
    // The way out is a chain: the words start to fade in, the picture slides up, then leave runs.
    // If the words or the picture are absent that step is skipped, and leave is still reached.
    const auto slideUp = [pictureObject, leave] {
        if (engine::Object* shown = pictureObject.get()) {
            engine::moveLocalY(*shown, 900, 0.5f).onComplete(leave);
        } else {
            leave();
        }
    };
    if (words) {
        engine::fade(*words, 1, 0.2f).onStart(slideUp);
    } else {
        slideUp();
    }
}

void SortingGame::CheckLoading() {
    const int level = PrefKeys::curLevel.get(services().prefs);
    // Keeps onApplicationPause from pausing a puzzle that is already on its way out.
    gameEnded_ = true;
    CutSceneStarted = false;
    // The cutscene is owed for as long as the next puzzle is unsolved, so a
    // player who replays the puzzle before moving on sees it again.
    if (const auto cutscene = cutsceneAfterPuzzle(level); cutscene && !GetSolvedStatusInPrefs(level)) {
        StartCutScene(std::string(*cutscene));
        return;
    }
    returnToMap();
}

void SortingGame::StartCutScene(const std::string& CutSceneToLoad) {
    // While this is set, the back keys and going to the background no longer pause the puzzle, as
    // the cutscene has its own pause.
    CutSceneStarted = true;
    const CutSceneManager* pattern = LoadCutScene.get();
    if (!pattern) {
        services().log.line("puzzle: no cutscene template to play \"" + CutSceneToLoad +
                            "\"; back to the level map");
        returnToMap();
        return;
    }
    engine::Object* copy = world().instantiate(pattern->object(), &object());
    // Kept inactive until SceneToBeShown is filled in; otherwise the copy could start with the
    // template's own list.
    copy->setActive(false);
    Cutscene = copy->handle();
    copy->setName(pattern->object().name());
    copy->getComponent<CutSceneManager>()->SceneToBeShown = {CutSceneToLoad};
    // Hides the canvas's parent, so whatever else sits under that parent disappears with it.
    if (engine::ScreenGroup* canvas = gameplayCanvas.get(); canvas && canvas->object().parent()) {
        canvas->object().parent()->setActive(false);
    }
    // The copy loads its page as it starts and leaves for the scene its
    // template names once the page is over.
    copy->setActive(true);
}

// Indices count from 0, and one outside 0 to 2 gives an empty string.
std::string SortingGame::GetVillageName(int villageNum) {
    switch (villageNum) {
    case 0:
        return "Hosapete";
    case 1:
        return "Huligi";
    case 2:
        return "Sanapur";
    default:
        return {};
    }
}

void SortingGame::returnToMap() {
    world().loadSceneAsync(Scenes::kMainMenu);
    if (SoundManager* sound = soundManager()) {
        sound->BGMStop();
    }
}

void SortingGame::ResetPuzzle() {
    playClip(kRestart);
    // Restarts are counted separately for each pair of village and puzzle.
    const IntPref restarts =
        PrefKeys::puzzleRestarts(LevelSelection::mainLevelNum, LevelSelection::puzzleNum);
    const int count = restarts.get(services().prefs);
    PrefKeys::prevLevel.set(services().prefs, 0);
    restarts.set(services().prefs, count + 1);
    const engine::Handle<SortingGame> self(this);
    const auto reload = [self] {
        if (SortingGame* game = self.get()) {
            game->world().loadScene(Scenes::kGameLevel);
        }
    };
    if (engine::Image* fader = FadingObject.get()) {
        // Finishes any fade still running on the image first, so that it cannot compete with the
        // fade to full that triggers the reload.
        engine::completeTweens(*fader);
        engine::fade(*fader, 1, 0.2f).onComplete(reload);
    } else {
        reload();
    }
}

void SortingGame::QuitToMenu() {
    world().loadSceneAsync(Scenes::kMainMenu);
}

} // namespace gemsort
