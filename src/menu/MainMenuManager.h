#pragma once

#include "base/LevelSelection.h"
#include "platform/audio/ClipAssets.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"
#include "story/CutSceneMenu.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Image;
class PreferenceStore;
class ScreenGroup;
class Services;
class World;
} // namespace engine

namespace gemsort {

class GalleryController;
class LanguageDropDown;
class LanguageReader;
class LevelButtonInfo;
class LoadingScreen;
class MenuToCutScene;
class PreventDeselectionGroup;
class SettingsManager;
class SoundManager;
class VOChooser;

// The menu scene's manager: it switches the menu's screens (landing, level
// select, settings, gallery) and popups, comes back to the screen the player
// left, handles the back key, starts play from the play button and records
// on the map the progress a solved puzzle owes. Besides its screens it owns,
// through LevelSelection, the state that outlives every scene: the level
// database connection and the chosen level.
class MainMenuManager : public engine::Behaviour<MainMenuManager, CutSceneMenu>, public LevelSelection {
public:
    static constexpr const char* kTypeName = "MainMenuManager";

    // Seconds the loading cover shows before the play button's press plays.
    static constexpr double kPlayCoverSeconds = 2.0;
    // Each half of the play button's press, and the scale it dips to.
    static constexpr float kPlayPressSeconds = 0.2f;
    static constexpr float kPlayPressScale = 0.9f;
    // How long the fader takes to clear after a screen change.
    static constexpr float kFaderSeconds = 1.0f;
    // How long the fog of war takes to reach a solved level's width.
    static constexpr double kFogGrowSeconds = 3.0;
    // The menu music starts this many whole seconds in, at most.
    static constexpr int kMusicStartSpread = 50;
    // A screen or popup counts as up above this alpha; below it, as going.
    static constexpr float kShownAlpha = 0.1f;

    // The screens and popups.
    engine::Handle<engine::ScreenGroup> landingScreen;
    engine::Handle<engine::ScreenGroup> levelSelectScreen;
    engine::Handle<engine::ScreenGroup> GalleryScreen;
    engine::Handle<engine::ScreenGroup> SettingsScreen;
    // The first-run language popup.
    engine::Handle<engine::ScreenGroup> LanguageScreen;
    // The reset confirmation over the settings screen.
    engine::Handle<engine::ScreenGroup> ResetCanvas;
    // The quit confirmation, a popup of its own.
    engine::Handle<engine::ScreenGroup> QuitPopup;
    // The village information popup over the map.
    engine::Handle<engine::ScreenGroup> MapPopup;
    // The play button; its picture tells beginning from going on.
    engine::Handle<engine::Image> playButton;
    engine::Asset<engine::Sprite> beginTextImage;
    engine::Asset<engine::Sprite> resumeTextImage;
    // One button per puzzle in level-index order: levelButtons[i] is level i.
    std::vector<engine::Handle<LevelButtonInfo>> levelButtons;
    // Covers the screens at the start and clears after every screen change.
    engine::Handle<engine::Image> fader;
    // The first-run popup's language picker.
    engine::Handle<LanguageDropDown> languageDD_Obj;
    // The menu music.
    engine::ClipAsset bgMusicObject;
    // The fog-of-war area; its width is the fog-of-war width.
    engine::Handle<engine::Object> ContentToControl;
    // Taken from the persistent manager object when unset.
    engine::Handle<LanguageReader> LanguageManager;
    engine::Handle<SoundManager> soundManage;
    // Resource path of the persistent manager object's template.
    std::string SoundAndlanguageManager;
    // Developer unlock request, acted on in the next frame.
    bool UnlockDhem = false;
    // How many levels the developer unlock solves; smaller than the number of
    // level buttons.
    int32_t openSaysMe = 0;
    // The menu's canvas; the cancel controls act only while it is bound.
    engine::Handle<engine::Object> MainScreen;
    // The selection guard, taken from the persistent manager object.
    engine::Handle<PreventDeselectionGroup> ControllerManager;
    // Found as the object "LoadingScreen" when unset.
    engine::Handle<LoadingScreen> Loading;
    // The map's river materials, dried again by the reset.
    std::vector<engine::Asset<engine::Material>> RiverMaterials;

    void reflect(engine::Reflector& r) override;

    // The screen changes. Each ends with the fader clearing.
    void Transition_LevelSelectToLanding();
    void Transition_LandingToLevelSelect();
    void Transition_LandingToSettingsSelect();
    void Transition_SettingsSelectToLanding();
    void Transition_LandingToGallerySelect();
    void Transition_GallerySelectToLanding();
    // Hides the landing and level select screens at once, before a puzzle loads.
    void TurnOffBoth();
    // Clears the way for a cutscene loaded over the menu.
    void TurnOffLevelSelect() override;
    // Shows the play button's picture for beginning or going on.
    void UpdatePlayText();
    // Covers the screen, presses the play button, then opens the map or,
    // on a first play, asks for the story's opening.
    void OnPlayButtonClick();
    engine::Routine PlayRoutine();
    // What the back key does on the menu: closes what is on top, or goes
    // back one screen.
    void DOFixedUpdate();
    // The screens' back controls.
    void CancelClick();
    // The music and the cutscene launcher's menu again, as at the start.
    void TempStart();
    // Loads the scene `levelString` asynchronously.
    void LoadLevel(const std::string& levelString);

    // Plays the progress a solved puzzle owes the map, when one is owed.
    void ProgressAnim();
    void PerformSolvedLevelAnim(int level);
    // Records the solve shown on the map: the level solved, the levels it
    // opens, the fog widened; the last puzzle leads to the ending.
    void FinishProgressAnim(int level);
    // Widens the fog of war over 3 s to the width level `level` gives.
    engine::Routine AnimateFogOfWar(int level);
    // Asks for the ending cutscene.
    void LoadEndGame();
    // Back on the map after a cutscene played from the gallery.
    void StartFromGallery() override;
    // The screens a gallery cutscene hides, and the gallery itself.
    engine::ScreenGroup* landingGroup() const override;
    engine::ScreenGroup* levelSelectGroup() const override;
    engine::ScreenGroup* galleryGroup() const override;

    // The scene's menu manager, on the object tagged as the menu manager;
    // null when the scene has none.
    static MainMenuManager* of(const engine::World& world);

    // The chosen village and level.
    static void SetLevel(int32_t level);
    static void SetPuzzle(int32_t puzzleLevel);
    static int32_t GetLevel();
    static int32_t GetPuzzle();
    // Back to the first puzzle of the first village.
    static void ResetPuzzle(engine::PreferenceStore& prefs);

    // Store a level's key and keep its button's in-memory flag in step.
    void SetSolvedStatusInPrefs(int level, int status);
    void SetUnlockedStatusInPrefs(int level, int status);
    // A level's keys in `prefs`, 0 while absent.
    static int GetSolvedStatusInPrefs(const engine::PreferenceStore& prefs, int level);
    static int GetUnlockedStatusInPrefs(const engine::PreferenceStore& prefs, int level);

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
    // Forgets all saved state and starts over as on a fresh install, in
    // English, without the first-run language popup.
    void ClearPrefs();

    // Makes the working copy of the level database in the data folder of
    // `services` when it is missing, damaged or older than the packaged copy,
    // logs where it is, and opens a new connection to it in place of the
    // previous one.
    static void ConnectDatabase(engine::Services& services);

    // Closes the connection; nothing reads a level until the next ConnectDatabase.
    static void CloseDatabase();

protected:
    // Brings the persistent manager object when the run has none yet, so its
    // language reader has read the language before any text starts.
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

private:
    // The button of a level index, or nothing (logged) when the index has no
    // button; an unbound button is nothing without a log line.
    LevelButtonInfo* levelButton(int level) const;
    // The same without the log line, for what is asked every frame.
    LevelButtonInfo* boundButton(int level) const;
    bool isLevelIndex(int level) const;
    // Re-applies the stored state of one level's button, when it has one.
    void setUpButton(int level) const;
    void setUpEveryButton() const;
    // The buttons the map would bind, made from the shipped level graph when
    // the scene binds none, so that progress is kept from the first run on.
    void makeLevelButtons();

    LanguageReader* languageReader();
    SoundManager* soundManager();
    PreventDeselectionGroup* selectionGuard();
    LoadingScreen* loadingScreen();
    MenuToCutScene* cutSceneLauncher() const;
    // The settings screen's manager and voice-over picker, found on the
    // screen; null without them.
    SettingsManager* settingsManager() const;
    VOChooser* voiceOverPicker() const;
    // Closes the settings screen's language list when it is open; true
    // when it was.
    bool closeSettingsList() const;
    // The gallery's controller, on the gallery screen.
    GalleryController* gallery() const;
    // A cutscene started from this menu is on show over it.
    bool cutSceneShown() const;

    // The menu's screens back from a cutscene, and no cutscene left over.
    void showMenuAgain();
    // The menu music, from a random point of its first seconds.
    void playMenuMusic();
    // Shows one screen and hides another, then clears the fader.
    void switchScreens(engine::ScreenGroup* shown, engine::ScreenGroup* hidden);
    void clearFader();
    // The back key's rules, in order; true once one has acted.
    bool backOnLanding();
    bool backOnGallery();
    // Closes the gallery's picture when it is up from `pictureUpFrom` alpha,
    // else leaves the gallery.
    void closePictureOrGallery(float pictureUpFrom);
    bool backOnSettings();
    bool backOnLevelSelect();
    // The quit popup over the landing, opened and closed by its popup
    // component; a reset popup closed the same way.
    void openQuitPopup();
    void closeQuitPopup();
    void closePopup(engine::ScreenGroup& popup);
    // The screen under the loading cover takes no taps or keys.
    void gateInput();

    std::mt19937 random_{std::random_device{}()};
};

} // namespace gemsort
