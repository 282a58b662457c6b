/*
 * Builds the chosen level's board and plays it. InitPuzzle reads the level, places the board and
 * goal layouts, binds the pillar buttons, collects the gems and shows the start state, and a
 * failure on the way goes through abandonLevel. After that, taps arrive at OnSlotClick, where the
 * first one stores prevSlot and the second hands the pair to moveTo. The rules live in board_;
 * curState, numMoves and movesPlayed are copies that syncBoard refreshes after a legal move, and
 * the display is drawn from them.
 */
#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/GemSprites.h"
#include "puzzle/MovesLeftAnimation.h"
#include "puzzle/SortingGame.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gemsort {
namespace {

// The name of an image's sprite, whether named in data or made in code.
std::string spriteName(const engine::Image& image) {
    // The name held by the reference wins; the loaded sprite's own name is the fallback, and an
    // image with neither gives an empty string.
    if (!image.sprite.name().empty()) {
        return image.sprite.name();
    }
    const engine::Sprite* sprite = image.sprite.get();
    return sprite ? sprite->name : std::string();
}

// Fades the image of a full-screen fader, ending any fade it is in first.
void refade(engine::Image* fader, float alpha, float seconds) {
    if (fader) {
        engine::completeTweens(*fader);
        engine::fade(*fader, alpha, seconds);
    }
}

std::string levelName() {
    // puzzleNum counts from 0 and is widened before 1 is added, so 4 reads "level 5" and the
    // largest int cannot overflow.
    return "level " + std::to_string(static_cast<int64_t>(LevelSelection::puzzleNum) + 1);
}

} // namespace

// Gives null for an index out of range, an empty entry in uiSlots or a button without ButtonInfo,
// so one null test by the caller covers all three.
ButtonInfo* SortingGame::pillar(int slotNum) const {
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= uiSlots.size()) {
        return nullptr;
    }
    engine::Button* button = uiSlots[static_cast<size_t>(slotNum)].get();
    return button ? button->getComponent<ButtonInfo>() : nullptr;
}

// k is the gem's place in the order GetGemsFromScene found it; any index out of range gives null.
engine::Object* SortingGame::gemOf(int slotNum, int k) const {
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= pillarGems.size() || k < 0 ||
        static_cast<size_t>(k) >= pillarGems[static_cast<size_t>(slotNum)].size()) {
        return nullptr;
    }
    return pillarGems[static_cast<size_t>(slotNum)][static_cast<size_t>(k)].get();
}

engine::Object* SortingGame::glowOf(int slotNum, int k) const {
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= pillarGemGlows.size() || k < 0 ||
        static_cast<size_t>(k) >= pillarGemGlows[static_cast<size_t>(slotNum)].size()) {
        return nullptr;
    }
    return pillarGemGlows[static_cast<size_t>(slotNum)][static_cast<size_t>(k)].get();
}

// The menu screen is stored before the main menu scene is loaded, replacing the kMainMenu value
// that InitPuzzle wrote at its start.
void SortingGame::abandonLevel(const std::string& why) {
    services().log.line(why);
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kLevelSelect);
    world().loadScene(Scenes::kMainMenu);
}

// Returns null when the path has no layout, and InitPuzzle reports that as a missing board layout.
// Without a home the copy stays under the gameplay canvas.
engine::Object* SortingGame::placeLayout(const std::string& path, engine::Object* home) {
    const auto layout = services().prefabs.load(path);
    if (!layout) {
        return nullptr;
    }
    engine::Object* canvas = gameplayCanvas ? &gameplayCanvas->object() : nullptr;
    engine::Object* copy = world().instantiate(*layout, canvas);
    if (home) {
        copy->setParent(home, false);
    }
    // Equal minimum and maximum anchors tie the copy to its parent's middle, so its size does not
    // stretch with the parent.
    copy->rect().anchorMin = {0.5f, 0.5f};
    copy->rect().anchorMax = {0.5f, 0.5f};
    return copy;
}

// Links each button to the pillar named by its buttonId, not by its place in the layout: ids 2, 0,
// 1 fill uiSlots 2, 0 and 1. Returns a description of the first problem, or nothing on success.
// Buttons past the first "slots" ones still get a click listener but no entry in uiSlots.
std::optional<std::string> SortingGame::bindPillars() {
    const auto buttons = slotsCanvas->getComponentsInChildren<engine::Button>();
    if (buttons.size() < static_cast<size_t>(slots)) {
        return std::to_string(buttons.size()) + " pillar buttons for " + std::to_string(slots) + " pillars";
    }
    uiSlots.assign(buttons.size(), {});
    // The listener holds a handle rather than a bare pointer, so a tap that comes after the game
    // object is gone does nothing.
    const engine::Handle<SortingGame> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ButtonInfo* info = buttons[i]->getComponent<ButtonInfo>();
        if (!info) {
            return "button " + buttons[i]->object().name() + " has no ButtonInfo";
        }
        const int id = info->buttonId;
        buttons[i]->onClick.addListener([self, id] {
            if (SortingGame* game = self.get()) {
                game->OnSlotClick(id);
            }
        });
        if (i < static_cast<size_t>(slots)) {
            // An id outside the range or already taken is refused. As exactly "slots" buttons must
            // each take a different id from 0 to slots - 1, finishing the loop means that every
            // pillar has its button.
            if (id < 0 || id >= slots || uiSlots[static_cast<size_t>(id)]) {
                return "pillar " + buttons[i]->object().name() + " has buttonId " + std::to_string(id) +
                       ", not a free pillar of 0 to " + std::to_string(slots - 1);
            }
            uiSlots[static_cast<size_t>(id)] = buttons[i];
        }
    }
    return std::nullopt;
}

// Sorts the images under each pillar's gem holder into gems and glows by sprite name. One list of
// each kind is appended per pillar, even an empty one, so that index s means pillar s in both;
// this holds only if both lists start out empty.
void SortingGame::GetGemsFromScene() {
    for (int s = 0; s < slots; ++s) {
        ObjectList gems;
        ObjectList glows;
        const ButtonInfo* info = pillar(s);
        engine::Object* holder = info ? info->gemsParent.get() : nullptr;
        if (holder) {
            for (engine::Image* image : holder->getComponentsInChildren<engine::Image>(true)) {
                const std::string name = spriteName(*image);
                // A nameless image is logged but does not stop the build; if it should have been a
                // gem, checkGems finds the shortage.
                if (name.empty()) {
                    services().log.line("pillar " + std::to_string(s) + ": image " + image->object().name() +
                                        " under its gems has no sprite");
                }
                switch (gemPartOf(name)) {
                case GemPart::Gem:
                    gems.emplace_back(&image->object());
                    break;
                case GemPart::Glow:
                    glows.emplace_back(&image->object());
                    break;
                case GemPart::None:
                    break;
                }
            }
        }
        pillarGems.push_back(std::move(gems));
        pillarGemGlows.push_back(std::move(glows));
    }
}

// Each pillar needs enough gem and glow pairs for the larger of its start and end counts. With
// start 2, end 4, 3 gems and 5 glows there are only 3 pairs for 4 gems, so the layout is refused.
std::optional<std::string> SortingGame::checkGems() const {
    for (int s = 0; s < slots; ++s) {
        const auto index = static_cast<size_t>(s);
        const size_t needed = static_cast<size_t>(std::max(startState[index], endState[index]));
        const size_t pairs = std::min(pillarGems[index].size(), pillarGemGlows[index].size());
        if (pairs < needed) {
            return "pillar " + std::to_string(s) + " has " + std::to_string(pairs) +
                   " gem and glow pairs for " + std::to_string(needed) + " gems";
        }
    }
    return std::nullopt;
}

// The count is used directly as the index into slotNumberSprites, so with ten pictures 0 to 9 can
// be shown and 10 is logged, leaving the old picture. A negative count turns into a huge size_t
// and is refused in the same way.
void SortingGame::showCount(int slotNum) {
    const ButtonInfo* info = pillar(slotNum);
    engine::Image* number = info ? info->numberSprite.get() : nullptr;
    if (!number) {
        return;
    }
    const auto count = static_cast<size_t>(curState[static_cast<size_t>(slotNum)]);
    if (count >= slotNumberSprites.size()) {
        services().log.line("no count picture for " + std::to_string(count));
        return;
    }
    number->sprite = slotNumberSprites[count];
}

// Runs the whole build in one call, and the order matters: the level record gives the pattern that
// names the layouts, the layouts give the buttons, and the buttons lead to the gems. Nothing is
// shown on the pillars until checkGems has passed.
void SortingGame::InitPuzzle() {
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kMainMenu);
    if (!manageSound_ && soundManager()) {
        const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
        if (village < bgElementsMaterials.size()) {
            if (auto clip = bgElementsMaterials[village].villageBGM.shared()) {
                // Either end of the clip may be drawn.
                const float length = static_cast<float>(clip->length());
                // The distribution leaves out its upper bound, so the bound is set to the next
                // float above the length.
                std::uniform_real_distribution<float> at(0.0f, std::nextafter(length, length + 1));
                manageSound_->PlayMusicRand(clip, at(engine::TweenManager::of(world()).random()));
            }
        }
    }
    refade(FadingObject.get(), 1, 0.1f);
    if (const auto error = ReadLevelDetails()) {
        abandonLevel(error->message());
        return;
    }
    // curState starts as a copy, while startState stays as read and still decides below which gems
    // are lit.
    curState = startState;
    Puzzle puzzle{slots, startState, endState, pathMatrix, maxMoves};
    board_.emplace(puzzle);

    const std::string layout = "Level_Prefabs/" + pattern;
    engine::Object* board = placeLayout(layout, puzzleParent.get());
    // The goal layout is tried only once the board layout exists, so the message below can tell
    // which of the two is missing.
    engine::Object* goal =
        board ? placeLayout("Level_Prefabs/WC_" + pattern, winConditionContainer.get()) : nullptr;
    slotsCanvas = board;
    winConditionCanvas = goal;
    std::optional<std::string> problem;
    if (!board || !goal) {
        problem = "no board layout " + std::string(board ? "Level_Prefabs/WC_" + pattern : layout);
    } else {
        problem = bindPillars();
        if (!problem) {
            GetGemsFromScene();
            problem = checkGems();
        }
    }
    if (problem) {
        // Whichever copies were made are destroyed, so a half-built board does not stay in the
        // scene. Clearing board_ also makes moveTo and the solved check do nothing from here on.
        for (engine::Object* made : {board, goal}) {
            if (made) {
                world().destroy(made);
            }
        }
        board_.reset();
        abandonLevel(levelName() + ", column " + std::to_string(LevelColumn::kPattern) + " (pattern) \"" +
                     pattern + "\": " + *problem);
        return;
    }

    // A negative village number becomes a huge size_t, so the single upper bound test rejects it
    // as well.
    const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
    for (int s = 0; s < slots; ++s) {
        if (ButtonInfo* info = pillar(s);
            info && info->numberSprite && village < bgElementsMaterials.size()) {
            info->numberSprite->material = bgElementsMaterials[village].numbers;
        }
        showCount(s);
        // Everything is hidden first and then the lowest gems are lit: with a start count of 3,
        // gems 0, 1 and 2 are active while the others and all the glows stay off.
        ClearNumAndGems(s);
        for (int k = 0; k < startState[static_cast<size_t>(s)]; ++k) {
            // The result needs no null test for its index, as checkGems has made sure that every k
            // below the start count has a gem.
            gemOf(s, k)->setActive(true);
        }
    }
    if (puzzleNumber) {
        puzzleNumber->text = std::to_string(LevelSelection::puzzleNum + 1);
    }
    if (numMovesText) {
        numMovesText->text = std::to_string(numMoves);
    }
    movesPlayed.assign(static_cast<size_t>(maxMoves), IntList{0, 0});
    refade(FadingObject.get(), 0, 0.2f);

    // Overlays become siblings of the gameplay canvas rather than its children.
    engine::Object* overlays = gameplayCanvas ? gameplayCanvas->object().parent() : nullptr;
    if (UItutorial && PrefKeys::showInGameTutorial.get(services().prefs) == 1) {
        world().instantiate(*UItutorial, overlays)->setActive(true);
        // Clearing the preference makes this tutorial show once; the one below depends on the
        // puzzle number alone and comes back with each visit to that puzzle.
        PrefKeys::showInGameTutorial.set(services().prefs, 0);
    }
    if (UniTutorial && LevelSelection::puzzleNum == kUniTutorialPuzzle) {
        world().instantiate(*UniTutorial, overlays)->setActive(true);
    }
    for (int s = 0; s < slots; ++s) {
        ForceReset(s);
    }
    if (Movesanimation) {
        Movesanimation->TotalMoves = static_cast<float>(maxMoves);
    }
    ArrowsAnim(true);
    SetupVillageAssets();
}

void SortingGame::SetupVillageAssets() {
    const auto village = static_cast<size_t>(LevelSelection::mainLevelNum);
    // A village without an entry leaves the scene's own materials in place.
    if (village >= bgElementsMaterials.size()) {
        return;
    }
    const VillageBG_Materials& look = bgElementsMaterials[village];
    if (bgSky) {
        bgSky->material = look.bg;
    }
    for (const auto& cloud : bgCloud1) {
        if (cloud) {
            cloud->material = look.cloud;
        }
    }
    for (const auto& cloud : fgCloud1) {
        if (cloud) {
            cloud->material = look.fg;
        }
    }
}

// Hides the gems and glows of one pillar and leaves its count picture alone. Testing the size of
// pillarGems is enough for both lists, as GetGemsFromScene grows them together.
void SortingGame::ClearNumAndGems(int slotNum) {
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= pillarGems.size()) {
        return;
    }
    for (const auto* list :
         {&pillarGems[static_cast<size_t>(slotNum)], &pillarGemGlows[static_cast<size_t>(slotNum)]}) {
        for (const auto& object : *list) {
            if (object) {
                object->setActive(false);
            }
        }
    }
}

// Needs a live board_, which moveTo has checked. movesPlayed is resized to the log, so after two
// moves it holds two from and to pairs.
void SortingGame::syncBoard() {
    curState = board_->counts();
    numMoves = board_->movesLeft();
    const auto& log = board_->moveLog();
    movesPlayed.resize(log.size());
    for (size_t k = 0; k < log.size(); ++k) {
        movesPlayed[k] = IntList{log[k].from, log[k].to};
    }
}

// Takes taps in pairs, with prevSlot at -1 while no pillar is selected. Tapping 2 selects it, then
// tapping 0 runs moveTo with 2 as the source and 0 as the target, and prevSlot returns to -1
// whether or not the move was allowed.
void SortingGame::OnSlotClick(int slotNum) {
    if (solved_) {
        return;
    }
    if (!isPillar(slotNum)) {
        services().log.line("tap on pillar " + std::to_string(slotNum) + ", which the board does not have");
        return;
    }
    // With no moves left even a first tap selects nothing and only shakes the message.
    if (numMoves <= 0) {
        ShakeFeedbackMessage();
        return;
    }
    if (prevSlot == -1) {
        prevSlot = slotNum;
        SelectPillarAnim(slotNum);
        playClip(kSelect);
        return;
    }
    CurrentPillarClicked = slotNum;
    if (engine::Object* glow = pillar(slotNum)->pillarDestGlow.get()) {
        if (auto* image = glow->getComponent<engine::Image>()) {
            engine::fade(*image, 1, 0.5f);
        }
    }
    moveTo(slotNum);
    // Cleared only after moveTo, which reads prevSlot as the source pillar.
    prevSlot = -1;
    // The solved check comes first, so a move that solves the board with the last move left wins
    // instead of ending in "Out of moves!".
    if (!checkEndResult() && numMoves == 0) {
        startRoutine(MovesOver("Out of moves!", false));
    }
}

void SortingGame::moveTo(int slotNum) {
    const int a = prevSlot;
    const int b = slotNum;
    AnimationCompleted = false;
    if (!board_) {
        return;
    }
    // Asked before attempt, while the board still holds the position from which the gems are
    // lifted.
    const auto carried = static_cast<int>(board_->carried(a, b));
    const MoveVerdict verdict = board_->attempt(a, b);
    if (verdict == MoveVerdict::Unplayable) {
        services().log.line("no move from pillar " + std::to_string(a) + " to " + std::to_string(b) +
                            " can be made now");
        return;
    }
    if (verdict == MoveVerdict::Legal) {
        playClip(kSelect);
        playClip(kSelect);
        // Must come before showCount and the move counter, which read curState and numMoves;
        // otherwise they would show the values from before the move.
        syncBoard();
        MoveGemsAnim(a, b, carried);
        showCount(a);
        showCount(b);
        if (Movesanimation) {
            Movesanimation->MovesLeft = static_cast<float>(numMoves);
            Movesanimation->Animate();
        }
        if (numMovesText) {
            numMovesText->text = std::to_string(numMoves);
        }
        return;
    }
    // Every verdict other than Legal or Unplayable ends here with both pillars reset. Deselected
    // is not an error, so it gets the sound but no message.
    ResetPillarAnim(a, true);
    ResetPillarAnim(b, true);
    playClip(kRefused);
    if (verdict != MoveVerdict::Deselected) {
        startRoutine(EndStage(std::string(refusalTextId(verdict)), true));
    }
}

// Does nothing when no pillar is selected, so it can be called at any time.
void SortingGame::CancelClick() {
    if (prevSlot != -1) {
        ResetPillarAnim(prevSlot, false);
        prevSlot = -1;
    }
}

bool SortingGame::checkEndResultWithoutPillaranim() const {
    return board_ && board_->solved();
}

bool SortingGame::checkEndResult() {
    if (!checkEndResultWithoutPillaranim()) {
        return false;
    }
    // Set before the routine starts, so that OnSlotClick ignores taps while the closing animation
    // runs.
    solved_ = true;
    startRoutine(EndPillarAnimation());
    return true;
}

} // namespace gemsort
