#include "puzzle/SortingGame.h"

#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/MovesLeftAnimation.h"

namespace gemsort {
namespace {

int64_t chosenLevelId() {
    return static_cast<int64_t>(LevelSelection::puzzleNum) + 1;
}

} // namespace

LevelStatement SortingGame::GetLevelDetails() {
    if (!LevelSelection::dbconn) {
        return LevelStatement("the level database is not open");
    }
    return LevelSelection::dbconn->selectLevel(chosenLevelId());
}

std::optional<IntList> SortingGame::ConvertStringToIntArray(std::string_view inputStr) {
    return parseIntList(inputStr);
}

std::optional<IntMatrix> SortingGame::ConvertStringTo2DArray(std::string_view inputStr, bool isGrid) {
    return parseIntMatrix(inputStr, isGrid);
}

std::optional<LevelError> SortingGame::ReadLevelDetails() {
    auto reader = GetLevelDetails();
    auto result = readLevelRecord(reader, chosenLevelId());
    reader.close();
    if (result.error) {
        return result.error;
    }
    auto& puzzle = result.record.puzzle;
    pattern = std::move(result.record.pattern);
    slots = puzzle.slots;
    startState = std::move(puzzle.start);
    endState = std::move(puzzle.goal);
    numMoves = puzzle.moveLimit;
    maxMoves = puzzle.moveLimit;
    pathMatrix = std::move(puzzle.paths);
    return std::nullopt;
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

void SortingGame::playClip(PuzzleSound entry) {
    playClipWith(&SoundManager::CheckPlayableSFX, entry);
}

void SortingGame::playClipFirst(PuzzleSound entry) {
    playClipWith(&SoundManager::PrioritySfxPlay, entry);
}

void SortingGame::playClipLast(PuzzleSound entry) {
    playClipWith(&SoundManager::PrioritySfxPlayLast, entry);
}

void SortingGame::reflect(engine::Reflector& r) {
    r.field("slots", slots);
    r.field("startState", startState);
    r.field("curState", curState);
    r.field("endState", endState);
    r.field("pathMatrix", pathMatrix);
    r.field("maxMoves", maxMoves);
    r.field("numMoves", numMoves);
    r.field("movesPlayed", movesPlayed);
    r.field("prevSlot", prevSlot);
    r.field("CurrentPillarClicked", CurrentPillarClicked);
    r.field("pattern", pattern);
    r.field("AnimationCompleted", AnimationCompleted);
    r.field("Failed", Failed);
    r.field("PopupAnim", PopupAnim);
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
    r.field("gameEnded", gameEnded);
    r.field("CutSceneStarted", CutSceneStarted);
    r.field("UItutorial", UItutorial);
    r.field("UniTutorial", UniTutorial);
    r.field("Movesanimation", Movesanimation);
    r.field("feedbackText", feedbackText);
    r.field("OutOfMoves", OutOfMoves);
    r.field("EndLevel_ScreenFader", EndLevel_ScreenFader);
    r.field("EndLevel_ScreenFaderText", EndLevel_ScreenFaderText);
    r.field("bgSky", bgSky);
    r.field("bgCloud1", bgCloud1);
    r.field("fgCloud1", fgCloud1);
    r.field("slotsCanvas", slotsCanvas);
    r.field("winConditionCanvas", winConditionCanvas);
    r.field("uiSlots", uiSlots);
    r.field("pillarGems", pillarGems);
    r.field("pillarGemGlows", pillarGemGlows);
    // The operations the scene's controls and listeners may call.
    r.operation("OnSlotClick", &SortingGame::OnSlotClick);
    r.operation("PauseToggle", &SortingGame::PauseToggle);
    r.operation("CancelClick", &SortingGame::CancelClick);
    r.operation("ResetPuzzle", &SortingGame::ResetPuzzle);
    r.operation("QuitToMenu", &SortingGame::QuitToMenu);
    r.operation("ArrowsAnim", &SortingGame::ArrowsAnim);
}

} // namespace gemsort
