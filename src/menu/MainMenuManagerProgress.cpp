/*
 * Keeps each level's solved and unlocked state in two places, the preference store and the level's
 * button, and moves both forward as puzzles are solved. A finished solve marks the level, opens
 * the levels whose conditions are now met, widens the fog of war and, after the last puzzle, asks
 * for the ending. Solved flags have to be written before unlocking, because unlock conditions are
 * read from the buttons in memory. First-run setup, the developer unlocks and the full reset go
 * through the same setters, which keeps store and buttons in step.
 */
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "menu/FogOfWar.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "menu/ScrollPositionFinder.h"
#include "menu/VOChooser.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Material.h"
#include "story/CutSceneHolders.h"
#include "story/MenuToCutScene.h"

#include <algorithm>
#include <string>

namespace gemsort {

void MainMenuManager::SetLevel(int32_t level) {
    mainLevelNum = level;
}
void MainMenuManager::SetPuzzle(int32_t puzzleLevel) {
    puzzleNum = puzzleLevel;
}
int32_t MainMenuManager::GetLevel() {
    return mainLevelNum;
}
int32_t MainMenuManager::GetPuzzle() {
    return puzzleNum;
}

void MainMenuManager::ResetPuzzle(engine::PreferenceStore& prefs) {
    mainLevelNum = 0;
    puzzleNum = 0;
    PrefKeys::progress.set(prefs, 0);
}

bool MainMenuManager::isLevelIndex(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < levelButtons.size()) {
        return true;
    }
    services().log.line("No level button for level index " + std::to_string(level));
    return false;
}

LevelButtonInfo* MainMenuManager::levelButton(int level) const {
    return isLevelIndex(level) ? levelButtons[static_cast<std::size_t>(level)].get() : nullptr;
}

LevelButtonInfo* MainMenuManager::boundButton(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= levelButtons.size()) {
        return nullptr;
    }
    return levelButtons[static_cast<std::size_t>(level)].get();
}

void MainMenuManager::setUpButton(int level) const {
    if (auto* button = levelButton(level)) {
        button->SetupLevel();
    }
}

void MainMenuManager::setUpEveryButton() const {
    for (const auto& button : levelButtons) {
        if (button) {
            button->SetupLevel();
        }
    }
}

namespace {

// Stores one of a level's flag keys and copies it into its button, if bound.
void storeLevelFlag(engine::PreferenceStore& prefs, const IntPref& key, int status, LevelButtonInfo* button,
                    void (LevelButtonInfo::*copy)(bool)) {
    // The store keeps the number as given, but the button's flag becomes true only for 1: a status
    // of 2 would be stored as 2 and copied as false.
    key.set(prefs, status);
    if (button) {
        (button->*copy)(status == 1);
    }
}

} // namespace

void MainMenuManager::SetSolvedStatusInPrefs(int level, int status) {
    // An index outside the list writes nothing at all, so no key appears for it; an index whose
    // button is merely unbound is still stored.
    if (isLevelIndex(level)) {
        storeLevelFlag(services().prefs, PrefKeys::levelSolved(level), status,
                       levelButtons[static_cast<std::size_t>(level)].get(), &LevelButtonInfo::SetIsSolved);
    }
}

void MainMenuManager::SetUnlockedStatusInPrefs(int level, int status) {
    if (isLevelIndex(level)) {
        storeLevelFlag(services().prefs, PrefKeys::levelUnlocked(level), status,
                       levelButtons[static_cast<std::size_t>(level)].get(), &LevelButtonInfo::SetIsUnlocked);
    }
}

int MainMenuManager::GetSolvedStatusInPrefs(const engine::PreferenceStore& prefs, int level) {
    return PrefKeys::levelSolved(level).get(prefs);
}
int MainMenuManager::GetUnlockedStatusInPrefs(const engine::PreferenceStore& prefs, int level) {
    return PrefKeys::levelUnlocked(level).get(prefs);
}

void MainMenuManager::InitValues() {
    // All or nothing: a game killed halfway would otherwise keep "first time
    // done" with the first level locked, and never set up again.
    engine::PreferenceStore::Transaction together(services().prefs);
    PrefKeys::isFirstTime.set(services().prefs, 0);
    PrefKeys::unlockedLevel.set(services().prefs, 0);
    PrefKeys::curLevel.set(services().prefs, 0);
    PrefKeys::prevLevel.set(services().prefs, -1);
    PrefKeys::playProgressAnim.set(services().prefs, 0);
    PrefKeys::showTutorial.set(services().prefs, 1);
    PrefKeys::showInGameTutorial.set(services().prefs, 1);

    const int count = static_cast<int>(levelButtons.size());
    // All solved flags are cleared before any button is set up, so no button is set up while
    // another level still counts as solved.
    for (int i = 0; i < count; ++i) {
        SetSolvedStatusInPrefs(i, 0);
    }
    for (int i = 0; i < count; ++i) {
        SetUnlockedStatusInPrefs(i, 0);
        setUpButton(i);
    }
    SetUnlockedStatusInPrefs(0, 1);
    setUpButton(0);
}

// A condition whose button is gone from the scene is skipped, like every
// missing scene object.
bool MainMenuManager::CheckUnlockLevel(const LevelButtonInfo& levelGameObj) {
    // An empty list gives true, so a level without conditions opens as soon as a solved level
    // leads to it. If a level waits for 3 and 4, solving 3 leaves it locked while 4 is unsolved.
    // The flags come from the buttons, not from the store.
    return std::all_of(levelGameObj.unlockConditions.begin(), levelGameObj.unlockConditions.end(),
                       [](const engine::Handle<LevelButtonInfo>& condition) {
                           return !condition || condition->GetIsSolved();
                       });
}

void MainMenuManager::UnlockLevels(int level) {
    if (auto* solved = levelButton(level)) {
        for (const auto& entry : solved->nextLevelsToUnlock) {
            auto* next = entry.get();
            if (next && CheckUnlockLevel(*next)) {
                next->SetIsUnlocked(true);
                SetUnlockedStatusInPrefs(next->levelNumber, 1);
                next->SetupLevel();
            }
        }
    }
    // Outside the test above, so the tap guard ends even when the level has no button.
    LevelClicked = false;
}

void MainMenuManager::PrepareSolvedLevel(int level) {
    SetSolvedStatusInPrefs(level, 1);
    setUpButton(level);
}

void MainMenuManager::animateFogofwarcomplete(int level) {
    const auto* button = levelButton(level);
    auto* area = ContentToControl.get();
    if (!button || !button->AffectsFogOfWar || !area) {
        return;
    }
    // Growth starts from the area's present width, so a second call for the same level adds its
    // share again, up to the cap.
    const float width = grownFogWidth(fogWidth(*area), button->MultiplierOfEffect);
    setFogWidth(*area, width);
    PrefKeys::FogOfWar.set(services().prefs, width);
}

void MainMenuManager::UnlockCommand() {
    // The loop also unlocks level i + 1, so the count has to stay below the number of buttons:
    // with 5, levels 0 to 4 are solved and 1 to 5 unlocked, which takes 6 buttons.
    if (openSaysMe >= static_cast<int32_t>(levelButtons.size())) {
        services().log.line("Developer unlock of " + std::to_string(openSaysMe) + " levels needs more than " +
                            std::to_string(levelButtons.size()) + " level buttons");
        return;
    }
    for (int i = 0; i < openSaysMe; ++i) {
        SetSolvedStatusInPrefs(i, 1);
        SetUnlockedStatusInPrefs(i + 1, 1);
        setUpButton(i);
        animateFogofwarcomplete(i);
    }
    PrefKeys::showTutorial.set(services().prefs, 0);
    PrefKeys::showInGameTutorial.set(services().prefs, 0);
    UpdatePlayText();
}

void MainMenuManager::UnlockAllLevels() {
    const int count = static_cast<int>(levelButtons.size());
    for (int i = 0; i < count; ++i) {
        if (i < kLastPuzzle) {
            SetSolvedStatusInPrefs(i, 1);
        }
        SetUnlockedStatusInPrefs(i, 1);
        setUpButton(i);
    }
    PrefKeys::showTutorial.set(services().prefs, 0);
    PrefKeys::showInGameTutorial.set(services().prefs, 0);
    UpdatePlayText();
}

void MainMenuManager::ClearPrefs() {
    engine::PreferenceStore::Transaction together(services().prefs);
    services().prefs.deleteAll();
    // Must follow deleteAll, which would wipe these values; it also brings the buttons' flags back
    // in step with the emptied store.
    InitValues();
    UpdatePlayText();
    for (const auto& river : RiverMaterials) {
        if (engine::Material* material = river.get()) {
            material->setFloat("_Cutoff", 0);
        }
    }
    if (LanguageReader* reader = languageReader()) {
        if (VOChooser* voice = voiceOverPicker()) {
            voice->ResetLang();
        } else {
            PrefKeys::VOSelected.set(services().prefs, VOChooser::kKannada);
        }
        reader->Language = kDefaultLanguage;
        if (LanguageDropDown* picker = languageDD_Obj.get()) {
            picker->ResetLang();
        }
    }
    // Written after the wipe, since start() shows the language popup whenever this key is absent;
    // its presence counts, not the 0.
    PrefKeys::LanguagePopup.set(services().prefs, 0);
}

// Only starts the animation. The solve is recorded later by update(), which waits for the water to
// stop and then calls FinishProgressAnim.
void MainMenuManager::ProgressAnim() {
    engine::PreferenceStore& prefs = services().prefs;
    if (PrefKeys::playProgressAnim.get(prefs) == 1) {
        PerformSolvedLevelAnim(PrefKeys::prevLevel.get(prefs));
    }
}

// A village's last level is brought into sight as its solve plays, so the
// player sees the river run on into the next village.
void MainMenuManager::PerformSolvedLevelAnim(int level) {
    LevelButtonInfo* button = levelButton(level);
    if (!button) {
        return;
    }
    button->WaterFlowAnim();
    ScrollPositionFinder* finder = ScrollPositionFinder::ofMap(world());
    if (finder && button->isEndOfVillage) {
        finder->ObjectSelected = button->object().handle();
        finder->testing = true;
    }
}

// PrepareSolvedLevel comes first because UnlockLevels checks the solved flags it sets. The fog
// grows by the share of the following level: after level 4 it is level 5's multiplier that counts.
// Clearing the flag keeps update() from recording the same solve in the next frame.
void MainMenuManager::FinishProgressAnim(int level) {
    PrepareSolvedLevel(level);
    UnlockLevels(level);
    startRoutine(AnimateFogOfWar(level + 1));
    PrefKeys::playProgressAnim.set(services().prefs, 0);
    if (level == kLastPuzzle) {
        LoadEndGame();
    }
}

engine::Routine MainMenuManager::AnimateFogOfWar(int level) {
    // Checked without a log line, as the caller passes level + 1, which runs past the end after
    // the last button's level.
    if (level >= static_cast<int>(levelButtons.size()) || level < 0) {
        co_return;
    }
    const LevelButtonInfo* button = levelButtons[static_cast<std::size_t>(level)].get();
    if (!button || !button->AffectsFogOfWar) {
        co_await engine::nextFrame();
        co_return;
    }
    const engine::Handle<engine::Object> area = ContentToControl;
    if (!area) {
        co_return;
    }
    const float height = area->size().y;
    const float target = grownFogWidth(fogWidth(*area), button->MultiplierOfEffect);
    // Stored before the growth begins, so leaving the menu halfway still gives the full width at
    // the next start.
    PrefKeys::FogOfWar.set(services().prefs, target);
    // Each frame covers the share of the way left that the time gone is of
    // the whole: the fog eases out and stops just short of the target, which
    // the next menu start applies exactly from the store.
    for (double t = 0; t < kFogGrowSeconds;) {
        engine::Object* shown = area.get();
        if (!shown) {
            co_return;
        }
        // At t = 0 the share is 0 and nothing moves. At 1.5 of 3 s it is 0.5: a width of 1100 with
        // a target of 1300 has 200 left and goes to 1200.
        const float share = static_cast<float>(t / kFogGrowSeconds);
        const engine::Vec2 size = shown->size();
        shown->setSize({size.x + (target - size.x) * share, size.y + (height - size.y) * share});
        t += world().time().deltaTime;
        co_await engine::nextFrame();
    }
    co_await engine::nextFrame();
}

void MainMenuManager::LoadEndGame() {
    // The request goes into the store before the launcher is told to check; without a launcher it
    // stays there.
    PrefKeys::LoadCutScene.set(services().prefs, 1);
    PrefKeys::CutSceneName.set(services().prefs, CutSceneHolders::kEndGame);
    if (MenuToCutScene* launcher = cutSceneLauncher()) {
        launcher->CheckForUpdate();
    }
}

} // namespace gemsort
