#include "base/PrefKeys.h"
#include "menu/FogOfWar.h"
#include "menu/LevelButtonInfo.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/PreferenceStore.h"

#include <algorithm>
#include <string>

namespace gemsort {

void MainMenuManager::reflect(engine::Reflector& r) {
    r.field("levelButtons", levelButtons);
    r.field("ContentToControl", ContentToControl);
    r.field("UnlockDhem", UnlockDhem);
    r.field("openSaysMe", openSaysMe);
    // The operations the scene's controls bind to.
    r.operation("SetLevel", &MainMenuManager::SetLevel);
    r.operation("SetPuzzle", &MainMenuManager::SetPuzzle);
    r.operation("ResetPuzzle", &MainMenuManager::ResetPuzzle);
    r.operation("UnlockCommand", &MainMenuManager::UnlockCommand);
    r.operation("UnlockAllLevels", &MainMenuManager::UnlockAllLevels);
    r.operation("ClearPrefs", &MainMenuManager::ClearPrefs);
}

void MainMenuManager::update() {
    if (UnlockDhem) {
        UnlockCommand();
        UnlockDhem = false;
    }
}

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

void MainMenuManager::ResetPuzzle() {
    mainLevelNum = 0;
    puzzleNum = 0;
    PrefKeys::progress.set(0);
}

bool MainMenuManager::isLevelIndex(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < levelButtons.size()) {
        return true;
    }
    engine::Log::line("No level button for level index " + std::to_string(level));
    return false;
}

LevelButtonInfo* MainMenuManager::levelButton(int level) const {
    return isLevelIndex(level) ? levelButtons[static_cast<std::size_t>(level)].get() : nullptr;
}

void MainMenuManager::setUpButton(int level) const {
    if (auto* button = levelButton(level)) {
        button->SetupLevel();
    }
}

namespace {

// Stores one of a level's flag keys and copies it into its button, if bound.
void storeLevelFlag(const IntPref& key, int status, LevelButtonInfo* button,
                    void (LevelButtonInfo::*copy)(bool)) {
    key.set(status);
    if (button) {
        (button->*copy)(status == 1);
    }
}

} // namespace

void MainMenuManager::SetSolvedStatusInPrefs(int level, int status) {
    if (isLevelIndex(level)) {
        storeLevelFlag(PrefKeys::levelSolved(level), status,
                       levelButtons[static_cast<std::size_t>(level)].get(), &LevelButtonInfo::SetIsSolved);
    }
}

void MainMenuManager::SetUnlockedStatusInPrefs(int level, int status) {
    if (isLevelIndex(level)) {
        storeLevelFlag(PrefKeys::levelUnlocked(level), status,
                       levelButtons[static_cast<std::size_t>(level)].get(), &LevelButtonInfo::SetIsUnlocked);
    }
}

int MainMenuManager::GetSolvedStatusInPrefs(int level) {
    return PrefKeys::levelSolved(level).get();
}
int MainMenuManager::GetUnlockedStatusInPrefs(int level) {
    return PrefKeys::levelUnlocked(level).get();
}

void MainMenuManager::InitValues() {
    PrefKeys::isFirstTime.set(0);
    PrefKeys::unlockedLevel.set(0);
    PrefKeys::curLevel.set(0);
    PrefKeys::prevLevel.set(-1);
    PrefKeys::playProgressAnim.set(0);
    PrefKeys::showTutorial.set(1);
    PrefKeys::showInGameTutorial.set(1);

    const int count = static_cast<int>(levelButtons.size());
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
    const float width = grownFogWidth(fogWidth(*area), button->MultiplierOfEffect);
    setFogWidth(*area, width);
    PrefKeys::FogOfWar.set(width);
}

void MainMenuManager::UnlockCommand() {
    if (openSaysMe >= static_cast<int32_t>(levelButtons.size())) {
        engine::Log::line("Developer unlock of " + std::to_string(openSaysMe) + " levels needs more than " +
                          std::to_string(levelButtons.size()) + " level buttons");
        return;
    }
    for (int i = 0; i < openSaysMe; ++i) {
        SetSolvedStatusInPrefs(i, 1);
        SetUnlockedStatusInPrefs(i + 1, 1);
        setUpButton(i);
        animateFogofwarcomplete(i);
    }
    PrefKeys::showTutorial.set(0);
    PrefKeys::showInGameTutorial.set(0);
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
    PrefKeys::showTutorial.set(0);
    PrefKeys::showInGameTutorial.set(0);
}

void MainMenuManager::ClearPrefs() {
    engine::Prefs::deleteAll();
    InitValues();
    PrefKeys::LanguagePopup.set(0);
}

} // namespace gemsort
