#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/SortingGame.h"
#include "puzzle/StoryCutscenes.h"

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
        finder->Key = feedbackString;
        finder->Start();
    }
    const engine::Handle<SortingGame> self(this);
    const auto popupShown = [self] {
        if (SortingGame* game = self.get()) {
            game->popupAnim_ = true;
        }
    };
    engine::moveLocalY(*feedbackText, feedbackText->localPosition().y - 210, 0.5f).onStart(popupShown);
    co_await engine::seconds(2);
    if (!feedbackText) {
        co_return;
    }
    if (reset) {
        engine::moveLocalY(*feedbackText, feedbackText->localPosition().y + 210, 0.3f).onComplete([self] {
            if (SortingGame* game = self.get()) {
                game->popupAnim_ = false;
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

engine::Routine SortingGame::ShowMovesOver(std::string /*feedbackString*/, bool reset) {
    playClipFirst(kNoMovesLeft);
    if (!OutOfMoves) {
        co_return;
    }
    const engine::Handle<SortingGame> self(this);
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

bool SortingGame::GetSolvedStatusInPrefs(int level) {
    return PrefKeys::levelSolved(level).get() == 1;
}

void SortingGame::ShowLevelComplete() {
    playClip(kLevelComplete);
    const int32_t p = LevelSelection::puzzleNum;
    PrefKeys::prevLevel.set(p);
    if (GetSolvedStatusInPrefs(p)) {
        if (p == LevelSelection::kLastPuzzle) {
            PrefKeys::playProgressAnim.set(1);
        }
        LevelSelection::LevelClicked = false;
    } else {
        PrefKeys::playProgressAnim.set(1);
        if (PrefKeys::showInGameTutorial.get() == 1) {
            PrefKeys::showInGameTutorial.set(0);
        }
    }
    PrefKeys::curLevel.set(p + 1);

    engine::Image* picture =
        EndLevel_ScreenFader ? EndLevel_ScreenFader->getComponentInChildren<engine::Image>() : nullptr;
    engine::Text* words =
        EndLevel_ScreenFaderText ? EndLevel_ScreenFaderText->getComponentInChildren<engine::Text>() : nullptr;
    if (picture) {
        engine::fade(*picture, 1, 0.2f);
    }
    const engine::Handle<SortingGame> self(this);
    const engine::Handle<engine::Object> pictureObject(picture ? &picture->object() : nullptr);
    const auto leave = [self] {
        PrefKeys::curMenuScreen.set(MenuScreens::kLevelSelect);
        if (SortingGame* game = self.get()) {
            game->CheckLoading();
        }
    };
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
    const int level = PrefKeys::curLevel.get();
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
    engine::Log::line("puzzle: the story cutscene \"" + CutSceneToLoad +
                      "\" has no player in this build; back to the level map");
    returnToMap();
}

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
    const IntPref restarts =
        PrefKeys::puzzleRestarts(LevelSelection::mainLevelNum, LevelSelection::puzzleNum);
    const int count = restarts.get();
    PrefKeys::prevLevel.set(0);
    restarts.set(count + 1);
    const engine::Handle<SortingGame> self(this);
    const auto reload = [self] {
        if (SortingGame* game = self.get()) {
            game->world().loadScene(Scenes::kGameLevel);
        }
    };
    if (engine::Image* fader = FadingObject.get()) {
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
