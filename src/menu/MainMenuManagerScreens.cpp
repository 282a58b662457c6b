/*
 * Moves the main menu between its landing, level select, settings and gallery screens, and answers
 * the play, back and cancel actions. The transitions share switchScreens and clearFader, and some
 * of them store the screen in the curMenuScreen preference, which TurnOffLevelSelect reads back. A
 * back step asks the landing, gallery, settings and level select handlers in that order, and the
 * first to return true ends it. The handlers tell which screen is open from its alpha, not from
 * the saved preference.
 */
#include "app/LoadingScreen.h"
#include "audio/SoundManager.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "menu/MainMenuManager.h"
#include "menu/MapSceneManager.h"
#include "menu/SettingsManager.h"
#include "menu/VOChooser.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/UiTweens.h"
#include "story/GalleryController.h"
#include "story/MenuToCutScene.h"

namespace gemsort {
namespace {

// An unbound group reads as fully transparent, so callers can compare alphas without a null check
// of their own.
float alphaOf(const engine::Handle<engine::ScreenGroup>& group) {
    return group ? group->alpha : 0.0f;
}

// A screen is the one on show only at full alpha; a popup is up as soon as
// it starts to show.
bool isScreenShown(const engine::Handle<engine::ScreenGroup>& group) {
    return group && group->alpha == 1.0f;
}

} // namespace

void MainMenuManager::clearFader() {
    if (engine::Image* cover = fader.get()) {
        engine::fade(*cover, 0, kFaderSeconds);
    }
}

// Either side may be null and is then skipped; TurnOffBoth relies on this to hide screens without
// showing another.
void MainMenuManager::switchScreens(engine::ScreenGroup* shown, engine::ScreenGroup* hidden) {
    if (shown) {
        shown->show();
    }
    if (hidden) {
        hidden->hide();
    }
}

void MainMenuManager::Transition_LevelSelectToLanding() {
    switchScreens(landingScreen.get(), levelSelectScreen.get());
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kMainMenu);
    clearFader();
}

void MainMenuManager::Transition_LandingToLevelSelect() {
    switchScreens(levelSelectScreen.get(), landingScreen.get());
    clearFader();
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kLevelSelect);
}

// Looked up afresh on each call, and null without a settings screen or a manager under it, so
// callers test the result.
SettingsManager* MainMenuManager::settingsManager() const {
    const engine::ScreenGroup* screen = SettingsScreen.get();
    return screen ? screen->object().getComponentInChildren<SettingsManager>(true) : nullptr;
}

VOChooser* MainMenuManager::voiceOverPicker() const {
    const engine::ScreenGroup* screen = SettingsScreen.get();
    return screen ? screen->object().getComponentInChildren<VOChooser>(true) : nullptr;
}

// The result tells the caller whether this press was used up: true means a list was open and has
// been cancelled, so the screen itself should stay.
bool MainMenuManager::closeSettingsList() const {
    SettingsManager* settings = settingsManager();
    if (!settings || !settings->languageListOpen()) {
        return false;
    }
    settings->ClickedCancel();
    return true;
}

// The settings screen always opens on its first tab.
void MainMenuManager::Transition_LandingToSettingsSelect() {
    switchScreens(SettingsScreen.get(), landingScreen.get());
    if (SettingsManager* settings = settingsManager()) {
        settings->TabController(0);
    }
    clearFader();
}

void MainMenuManager::Transition_SettingsSelectToLanding() {
    switchScreens(landingScreen.get(), SettingsScreen.get());
    clearFader();
    PrefKeys::curMenuScreen.set(services().prefs, MenuScreens::kMainMenu);
}

// The gallery opens on its first tab, its entries locked as the store says.
void MainMenuManager::Transition_LandingToGallerySelect() {
    // The entries and the tab are set before the screen is shown, so it does not come up with the
    // state of an earlier visit.
    if (GalleryController* shown = gallery()) {
        shown->LockedStatus();
        shown->TabController(0);
    }
    switchScreens(GalleryScreen.get(), landingScreen.get());
    clearFader();
}

void MainMenuManager::Transition_GallerySelectToLanding() {
    switchScreens(landingScreen.get(), GalleryScreen.get());
    clearFader();
}

void MainMenuManager::TurnOffBoth() {
    switchScreens(nullptr, landingScreen.get());
    switchScreens(nullptr, levelSelectScreen.get());
}

void MainMenuManager::TurnOffLevelSelect() {
    // Only a saved main menu screen brings the landing back; the level select object is switched
    // off below in either case.
    if (PrefKeys::curMenuScreen.get(services().prefs) == MenuScreens::kMainMenu) {
        if (MainMenuManager* menu = MainMenuManager::of(world())) {
            menu->Transition_LevelSelectToLanding();
        }
    }
    if (engine::ScreenGroup* levelSelect = levelSelectScreen.get()) {
        levelSelect->object().setActive(false);
    }
}

void MainMenuManager::UpdatePlayText() {
    engine::Image* button = playButton.get();
    if (!button) {
        return;
    }
    // An absent preference reads as 0 and gives the resume picture. PlayRoutine tests the same
    // value, so the picture and what the button does must change together.
    const bool beginning = PrefKeys::showTutorial.get(services().prefs, 0) == 1;
    button->sprite = beginning ? beginTextImage : resumeTextImage;
    button->setNativeSize();
}

void MainMenuManager::OnPlayButtonClick() {
    startRoutine(PlayRoutine());
}

// Raises the loading cover, waits, plays the button's press and only then acts. The last step
// hangs on tween callbacks, which run after this routine has ended, so they hold handles and
// values instead of the routine's own variables.
engine::Routine MainMenuManager::PlayRoutine() {
    if (LoadingScreen* screen = loadingScreen()) {
        screen->LoadScreen();
    }
    co_await engine::seconds(kPlayCoverSeconds);
    const engine::Handle<MainMenuManager> self(this);
    const auto play = [self] {
        // The manager may be gone by the time the tween ends; the handle then gives null and
        // nothing is done.
        MainMenuManager* menu = self.get();
        if (!menu) {
            return;
        }
        // The first play goes to the intro and returns without resetting the cover; the other path
        // resets it once level select has been asked to show.
        if (PrefKeys::showTutorial.get(menu->services().prefs, 0) == 1) {
            if (SoundManager* sound = menu->soundManager()) {
                sound->BGMStop();
            }
            if (MenuToCutScene* launcher = menu->cutSceneLauncher()) {
                launcher->LoadIntroStuffs();
            }
            return;
        }
        menu->Transition_LandingToLevelSelect();
        if (LoadingScreen* screen = menu->loadingScreen()) {
            screen->ResetScreen();
        }
    };
    engine::Image* button = playButton.get();
    // Without a button there is no tween to wait for, so the action runs directly.
    if (!button) {
        play();
        co_return;
    }
    const engine::Handle<engine::Object> pressed(&button->object());
    // Two tweens in a row: to kPlayPressScale, then back to 1. If the button goes away between
    // them, the second does not start and play is not called.
    engine::scaleTo(button->object(), kPlayPressScale, kPlayPressSeconds).onComplete([pressed, play] {
        if (engine::Object* shown = pressed.get()) {
            engine::scaleTo(*shown, 1.0f, kPlayPressSeconds).onComplete(play);
        }
    });
}

bool MainMenuManager::backOnLanding() {
    engine::ScreenGroup* quit = QuitPopup.get();
    if (quit && quit->alpha > kShownAlpha) {
        closeQuitPopup();
        return true;
    }
    // The quit popup opens only from an alpha of exactly 0, so a press while it is still fading
    // out does not open it again. Without a bound popup this handler takes no press.
    if (landingScreen && landingScreen->alpha > kShownAlpha && quit && quit->alpha == 0.0f) {
        openQuitPopup();
        return true;
    }
    return false;
}

// An open picture closes before the gallery does.
bool MainMenuManager::backOnGallery() {
    if (!isScreenShown(GalleryScreen)) {
        return false;
    }
    closePictureOrGallery(kShownAlpha);
    return true;
}

// The caller sets how visible a picture must be to count as open: the back step passes
// kShownAlpha, CancelClick passes 1. With no gallery controller the gallery itself closes.
void MainMenuManager::closePictureOrGallery(float pictureUpFrom) {
    GalleryController* shown = gallery();
    if (shown && alphaOf(shown->PictureCanvas) >= pictureUpFrom) {
        shown->ClosePicture();
    } else {
        Transition_GallerySelectToLanding();
    }
}

// An open language list closes first, then the reset popup, when bound,
// before the screen does.
bool MainMenuManager::backOnSettings() {
    if (!isScreenShown(SettingsScreen)) {
        return false;
    }
    if (closeSettingsList()) {
        return true;
    }
    // An unbound ResetCanvas reads as 0 and takes the first branch, so the dereference below is
    // reached only with a bound popup. This needs kShownAlpha to stay above 0.
    if (alphaOf(ResetCanvas) < kShownAlpha) {
        Transition_SettingsSelectToLanding();
    } else {
        closePopup(*ResetCanvas);
    }
    return true;
}

// The village popup comes with the map; while it is up the back key leaves
// the map alone.
bool MainMenuManager::backOnLevelSelect() {
    if (!isScreenShown(levelSelectScreen) || !MapPopup) {
        return false;
    }
    if (MapPopup->alpha >= kShownAlpha) {
        if (auto* popup = MapPopup->getComponent<MapSceneManager>()) {
            popup->ClosePopUp();
        }
    } else if (!LevelClicked) {
        // Once a level has been clicked the press is still used up, but the screen stays.
        Transition_LevelSelectToLanding();
    }
    return true;
}

// The selection guard runs even under the cover; the back step waits until the cover's TopCloud is
// no longer above kShownAlpha.
void MainMenuManager::DOFixedUpdate() {
    selectionGuard();
    const LoadingScreen* screen = loadingScreen();
    if (screen && alphaOf(screen->TopCloud) > kShownAlpha) {
        return;
    }
    if (backOnLanding() || backOnGallery() || backOnSettings()) {
        return;
    }
    backOnLevelSelect();
}

void MainMenuManager::CancelClick() {
    selectionGuard();
    if (!MainScreen) {
        return;
    }
    // Each screen is tested on its own here, without the chain of results the back step uses.
    if (isScreenShown(GalleryScreen)) {
        closePictureOrGallery(1.0f);
    }
    if (isScreenShown(SettingsScreen) && !closeSettingsList()) {
        Transition_SettingsSelectToLanding();
    }
    if (isScreenShown(levelSelectScreen)) {
        Transition_LevelSelectToLanding();
    }
}

// The loading cover takes no pointer, so while it is up the screen behind it
// is made deaf: a tap during the play button's wait must not open another
// screen under the cover.
void MainMenuManager::gateInput() {
    const LoadingScreen* screen = loadingScreen();
    // Any trace of the cover counts, unlike the back step, which lets a TopCloud up to kShownAlpha
    // through.
    const bool covered = screen && alphaOf(screen->TopCloud) > 0.0f;
    for (const auto* group : {&landingScreen, &levelSelectScreen, &SettingsScreen, &GalleryScreen}) {
        // Only a screen at full alpha is touched, so one that is fading keeps its own setting.
        // Input comes back through the same assignment on a later call, once the cover's alpha is
        // 0.
        if (isScreenShown(*group)) {
            (*group)->interactable = !covered;
        }
    }
}

} // namespace gemsort
