#include "puzzle/SortingGame.h"

#include "audio/SoundManager.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/MovesLeftAnimation.h"

#include <algorithm>

namespace gemsort {
namespace {

// What the board views give before a level is read.
template <class T> const T kNone{};

} // namespace

int32_t SortingGame::slots() const {
    return board_ ? board_->pillars() : 0;
}

const IntList& SortingGame::startState() const {
    return board_ ? board_->start() : kNone<IntList>;
}

const IntList& SortingGame::curState() const {
    return board_ ? board_->counts() : kNone<IntList>;
}

const IntList& SortingGame::endState() const {
    return board_ ? board_->goal() : kNone<IntList>;
}

const IntMatrix& SortingGame::pathMatrix() const {
    return board_ ? board_->paths() : kNone<IntMatrix>;
}

int32_t SortingGame::maxMoves() const {
    return board_ ? board_->maxMoves() : 0;
}

int32_t SortingGame::numMoves() const {
    return board_ ? board_->movesLeft() : 0;
}

const std::vector<Move>& SortingGame::movesPlayed() const {
    return board_ ? board_->moveLog() : kNone<std::vector<Move>>;
}

void SortingGame::start() {
    // A cutscene the menu was showing when the puzzle was chosen must not
    // play on over the board.
    if (engine::Object* left = world().findWithTag(Tags::kCutScene)) {
        world().destroy(left);
    }
    InitPuzzle();
}

SoundManager* SortingGame::soundManager() {
    if (!manageSound_) {
        if (engine::Object* manager = world().findWithTag(Tags::kMusic)) {
            manageSound_ = manager->getComponent<SoundManager>();
        }
    }
    return manageSound_.get();
}

void SortingGame::playClipWith(void (SoundManager::*play)(SoundManager::Clip), PuzzleSound entry) {
    if (SoundManager* sound = soundManager(); sound && static_cast<size_t>(entry) < AudioClips.size()) {
        (sound->*play)(AudioClips[static_cast<size_t>(entry)].shared());
    }
}

// Pooled sounds take turns. The pool gives a request made while another's
// dip still runs the same player, and only the later clip is heard: the tick
// of a tap would silence the chime of the pillar it lights, the jump the tick
// of the move. So each waits until the one before it has its player. One
// asked for again while it is on its way is the same sound.
void SortingGame::playClip(PuzzleSound entry) {
    if (soundTurns_.isRunning()) {
        if (entry != turnEntry_ &&
            std::find(waitingSounds_.begin(), waitingSounds_.end(), entry) == waitingSounds_.end()) {
            waitingSounds_.push_back(entry);
        }
        return;
    }
    waitingSounds_.clear();
    takeSoundTurn(entry);
    soundTurns_ = startRoutine(soundTurns());
}

void SortingGame::takeSoundTurn(PuzzleSound entry) {
    turnEntry_ = entry;
    playClipWith(&SoundManager::CheckPlayableSFX, entry);
}

engine::Routine SortingGame::soundTurns() {
    while (true) {
        // The dip runs on real time; the frame after it the clip is on its
        // player, which then counts as busy.
        co_await engine::unscaledSeconds(SoundManager::kEffectDipSeconds);
        co_await engine::nextFrame();
        if (waitingSounds_.empty()) {
            co_return;
        }
        const PuzzleSound next = waitingSounds_.front();
        waitingSounds_.pop_front();
        takeSoundTurn(next);
    }
}

void SortingGame::playClipFirst(PuzzleSound entry) {
    playClipWith(&SoundManager::PrioritySfxPlay, entry);
}

void SortingGame::playClipLast(PuzzleSound entry) {
    playClipWith(&SoundManager::PrioritySfxPlayLast, entry);
}

// The scene's bindings only: the board and the state of play are made by the
// level build and live in the board model and the driver's own members.
void SortingGame::reflect(engine::Reflector& r) {
    r.field("gameplayCanvas", gameplayCanvas);
    r.field("puzzleParent", puzzleParent);
    r.field("winConditionContainer", winConditionContainer);
    r.field("puzzleNumber", puzzleNumber);
    r.field("numMovesText", numMovesText);
    r.field("slotNumberSprites", slotNumberSprites);
    r.field("bgElementsMaterials", bgElementsMaterials);
    r.field("FadingObject", FadingObject);
    r.field("AudioClips", AudioClips);
    r.field("PauseMenu", PauseMenu);
    r.field("LoadCutScene", LoadCutScene);
    r.field("CutSceneStarted", CutSceneStarted);
    r.field("UItutorial", UItutorial);
    r.field("UniTutorial", UniTutorial);
    r.field("Movesanimation", Movesanimation);
    r.field("feedbackText", feedbackText);
    r.field("OutOfMoves", OutOfMoves);
    r.field("outOfMovesDim", outOfMovesDim);
    r.field("EndLevel_ScreenFader", EndLevel_ScreenFader);
    r.field("EndLevel_ScreenFaderText", EndLevel_ScreenFaderText);
    r.field("bgSky", bgSky);
    r.field("bgCloud1", bgCloud1);
    r.field("fgCloud1", fgCloud1);
    r.field("boardClearOf", boardClearOf);
    r.field("canvasScaler", canvasScaler);
    r.field("backdrop", backdrop);
    r.field("howToPlayClose", howToPlayClose);
    r.field("pillarRing", pillarRing);
    // The operations the scene's controls and listeners may call.
    r.operation("OnSlotClick", &SortingGame::OnSlotClick);
    r.operation("PauseToggle", &SortingGame::PauseToggle);
    r.operation("CancelClick", &SortingGame::CancelClick);
    r.operation("ResetPuzzle", &SortingGame::ResetPuzzle);
    r.operation("QuitToMenu", &SortingGame::QuitToMenu);
    r.operation("ArrowsAnim", &SortingGame::ArrowsAnim);
}

} // namespace gemsort
