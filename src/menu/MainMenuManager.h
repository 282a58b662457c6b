#pragma once

#include "base/LevelSelection.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gemsort {

class LevelButtonInfo;

// The menu scene's manager. Besides its screens it owns, through
// LevelSelection, the state that outlives every scene: the level database
// connection and the chosen level.
class MainMenuManager : public engine::Behaviour<MainMenuManager>, public LevelSelection {
public:
    static constexpr const char* kTypeName = "MainMenuManager";

    // One button per puzzle in level-index order: levelButtons[i] is level i.
    std::vector<engine::Handle<LevelButtonInfo>> levelButtons;
    // The fog-of-war area; its width is the fog-of-war width.
    engine::Handle<engine::Object> ContentToControl;
    // Developer unlock request, acted on in the next frame.
    bool UnlockDhem = false;
    // How many levels the developer unlock solves; smaller than the number of
    // level buttons.
    int32_t openSaysMe = 0;

    void reflect(engine::Reflector& r) override;

    // The chosen village and level.
    static void SetLevel(int32_t level);
    static void SetPuzzle(int32_t puzzleLevel);
    static int32_t GetLevel();
    static int32_t GetPuzzle();
    // Back to the first puzzle of the first village.
    static void ResetPuzzle();

    // Store a level's key and keep its button's in-memory flag in step.
    void SetSolvedStatusInPrefs(int level, int status);
    void SetUnlockedStatusInPrefs(int level, int status);
    // A level's stored keys, 0 while absent.
    static int GetSolvedStatusInPrefs(int level);
    static int GetUnlockedStatusInPrefs(int level);

    // First-run initialisation: every level locked and unsolved but level 0.
    void InitValues();
    // True when every level in the button's unlockConditions is solved.
    static bool CheckUnlockLevel(const LevelButtonInfo& levelGameObj);
    // After `level` was solved, unlocks each level it leads to whose
    // conditions are all solved, and ends the tap guard.
    void UnlockLevels(int level);
    // Records `level` as solved and sets its button up again.
    void PrepareSolvedLevel(int level);
    // Grows the fog of war by the level's share at once, held at the cap.
    void animateFogofwarcomplete(int level);
    // Developer unlock: solves the first openSaysMe levels.
    void UnlockCommand();
    // Solves every level but the last and unlocks all of them.
    void UnlockAllLevels();
    // Forgets all saved state and starts over as on a fresh install.
    void ClearPrefs();

    // Makes the working copy of the level database when it is missing, damaged
    // or older than the packaged copy, logs where it is, and opens a new
    // connection to it in place of the previous one.
    static void ConnectDatabase();

    // Closes the connection; nothing reads a level until the next ConnectDatabase.
    static void CloseDatabase();

protected:
    void update() override;

private:
    // The button of a level index, or nothing (logged) when the index has no
    // button; an unbound button is nothing without a log line.
    LevelButtonInfo* levelButton(int level) const;
    bool isLevelIndex(int level) const;
    // Re-applies the stored state of one level's button, when it has one.
    void setUpButton(int level) const;
};

} // namespace gemsort
