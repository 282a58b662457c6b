/*
 * Brings the menu scene up and runs it from frame to frame. Starting makes missing level buttons,
 * opens the level database, restores fog width, language and first-run values, and only then
 * returns to the screen the player left. Each update then records an owed solve, carries out a
 * requested developer unlock, hands on the back key and gates input. Solves reach the map through
 * the preference store, as a pending flag with a level index: the map screen starts the water
 * animation and update() records the result once it has stopped.
 */
#include "menu/MainMenuManager.h"

#include "app/LoadingScreen.h"
#include "app/PreventDeselectionGroup.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "menu/LevelButtonInfo.h"
#include "menu/LevelGraph.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"
#include "story/GalleryController.h"
#include "story/LoadingCover.h"
#include "story/MenuToCutScene.h"

namespace gemsort {

void MainMenuManager::reflect(engine::Reflector& r) {
    r.field("landingScreen", landingScreen);
    r.field("levelSelectScreen", levelSelectScreen);
    r.field("GalleryScreen", GalleryScreen);
    r.field("SettingsScreen", SettingsScreen);
    r.field("LanguageScreen", LanguageScreen);
    r.field("ResetCanvas", ResetCanvas);
    r.field("QuitPopup", QuitPopup);
    r.field("MapPopup", MapPopup);
    r.field("playButton", playButton);
    r.field("beginTextImage", beginTextImage);
    r.field("resumeTextImage", resumeTextImage);
    r.field("levelButtons", levelButtons);
    r.field("fader", fader);
    r.field("languageDD_Obj", languageDD_Obj);
    r.field("bgMusicObject", bgMusicObject);
    r.field("ContentToControl", ContentToControl);
    r.field("LanguageManager", LanguageManager);
    r.field("soundManage", soundManage);
    r.field("SoundAndlanguageManager", SoundAndlanguageManager);
    r.field("UnlockDhem", UnlockDhem);
    r.field("openSaysMe", openSaysMe);
    r.field("MainScreen", MainScreen);
    r.field("ControllerManager", ControllerManager);
    r.field("Loading", Loading);
    r.field("RiverMaterials", RiverMaterials);
    // The operations the scene's controls bind to.
    r.operation("OnPlayButtonClick", &MainMenuManager::OnPlayButtonClick);
    r.operation("Transition_LandingToLevelSelect", &MainMenuManager::Transition_LandingToLevelSelect);
    r.operation("Transition_LevelSelectToLanding", &MainMenuManager::Transition_LevelSelectToLanding);
    r.operation("Transition_LandingToSettingsSelect", &MainMenuManager::Transition_LandingToSettingsSelect);
    r.operation("Transition_SettingsSelectToLanding", &MainMenuManager::Transition_SettingsSelectToLanding);
    r.operation("Transition_LandingToGallerySelect", &MainMenuManager::Transition_LandingToGallerySelect);
    r.operation("Transition_GallerySelectToLanding", &MainMenuManager::Transition_GallerySelectToLanding);
    r.operation("TurnOffBoth", &MainMenuManager::TurnOffBoth);
    r.operation("TurnOffLevelSelect", &MainMenuManager::TurnOffLevelSelect);
    r.operation("StartFromGallery", &MainMenuManager::StartFromGallery);
    r.operation("CancelClick", &MainMenuManager::CancelClick);
    r.operation("TempStart", &MainMenuManager::TempStart);
    r.operation("LoadLevel", &MainMenuManager::LoadLevel);
    r.operation("LoadEndGame", &MainMenuManager::LoadEndGame);
    r.operation("SetLevel", &MainMenuManager::SetLevel);
    r.operation("SetPuzzle", &MainMenuManager::SetPuzzle);
    // ResetPuzzle is static and wants a preference store, which a control can't hand over, so the
    // lambda passes this menu's own store.
    r.operation("ResetPuzzle", [](MainMenuManager& menu) { ResetPuzzle(menu.services().prefs); });
    r.operation("UnlockCommand", &MainMenuManager::UnlockCommand);
    r.operation("UnlockAllLevels", &MainMenuManager::UnlockAllLevels);
    r.operation("ClearPrefs", &MainMenuManager::ClearPrefs);
}

MainMenuManager* MainMenuManager::of(const engine::World& world) {
    const engine::Object* holder = world.findWithTag(Tags::kMenuManager);
    return holder ? holder->getComponent<MainMenuManager>() : nullptr;
}

LanguageReader* MainMenuManager::languageReader() {
    return LanguageReader::kept(world(), LanguageManager);
}

SoundManager* MainMenuManager::soundManager() {
    return musicManager(world(), soundManage);
}

PreventDeselectionGroup* MainMenuManager::selectionGuard() {
    // The tag is searched only while the handle is unset; without a persistent manager it stays
    // unset and the next call searches again.
    if (!ControllerManager) {
        if (engine::Object* manager = world().findWithTag(Tags::kMusic)) {
            ControllerManager = manager->getComponent<PreventDeselectionGroup>();
        }
    }
    return ControllerManager.get();
}

LoadingScreen* MainMenuManager::loadingScreen() {
    return loadingScreenOf(world(), Loading);
}

MenuToCutScene* MainMenuManager::cutSceneLauncher() const {
    return getComponent<MenuToCutScene>();
}

void MainMenuManager::awake() {
    // The tagged object marks a run that already has its persistent manager; a return to the menu
    // stops here, which keeps a second manager from being created.
    if (world().findWithTag(Tags::kMusic)) {
        return;
    }
    auto manager =
        SoundAndlanguageManager.empty() ? nullptr : services().prefabs.load(SoundAndlanguageManager);
    if (manager) {
        world().instantiate(*manager, nullptr);
    } else {
        services().log.line("MainMenuManager: no template of the persistent manager object at \"" +
                            SoundAndlanguageManager + "\"");
    }
}

void MainMenuManager::makeLevelButtons() {
    // Buttons bound in the scene win. This has to run before InitValues, which would otherwise
    // find no level to reset.
    if (!levelButtons.empty()) {
        return;
    }
    const auto graph = LevelGraph::load(LevelGraph::shippedFile(services().app));
    if (!graph) {
        services().log.line(graph.error());
        return;
    }
    levelButtons = graph->createButtons(world(), &object());
}

void MainMenuManager::playMenuMusic() {
    SoundManager* sound = soundManager();
    if (!sound) {
        return;
    }
    // Both ends of the distribution are included, hence the minus one: with a spread of 50 the
    // music starts at a whole second from 0 to 49.
    std::uniform_int_distribution<int> start(0, kMusicStartSpread - 1);
    sound->PlayMusicRand(bgMusicObject.shared(), static_cast<float>(start(random_)));
}

void MainMenuManager::showMenuAgain() {
    if (MenuToCutScene* launcher = cutSceneLauncher()) {
        if (engine::Object* menu = launcher->MenuScene.get()) {
            menu->setActive(true);
        }
    }
    if (engine::ScreenGroup* levelSelect = levelSelectScreen.get()) {
        levelSelect->object().setActive(true);
    }
    if (engine::Object* cutscene = world().findWithTag(Tags::kCutScene)) {
        world().destroy(cutscene);
    }
}

void MainMenuManager::TempStart() {
    showMenuAgain();
    playMenuMusic();
}

// The order matters. Buttons must exist before InitValues and setUpEveryButton walk them, the
// stored fog width and first-run values go in before a screen is chosen, and the fader is made
// opaque before the transition that clears it.
void MainMenuManager::start() {
    engine::PreferenceStore& prefs = services().prefs;
    makeLevelButtons();
    showMenuAgain();
    if (LoadingScreen* screen = loadingScreen()) {
        screen->ResetScreen();
    }
    ConnectDatabase(services());
    playMenuMusic();
    if (engine::Object* area = ContentToControl.get(); area && PrefKeys::FogOfWar.isPresent(prefs)) {
        area->setSize({PrefKeys::FogOfWar.get(prefs), area->size().y});
    }
    // Presence of the key decides, not its value: once it has been written, even as 0, the popup
    // is hidden at the start. While it is absent, the popup is shown, and the language goes back
    // to the default if there is a reader.
    if (PrefKeys::LanguagePopup.isPresent(prefs)) {
        if (engine::ScreenGroup* popup = LanguageScreen.get()) {
            popup->hide();
        }
        PrefKeys::LanguagePopup.set(prefs, 0);
    } else {
        if (LanguageReader* reader = languageReader()) {
            PrefKeys::language.set(prefs, kDefaultLanguage);
            reader->Language = kDefaultLanguage;
        }
        if (engine::ScreenGroup* popup = LanguageScreen.get()) {
            popup->show();
        }
    }
    if (PrefKeys::isFirstTime.get(prefs) == 1) {
        InitValues();
    }
    setUpEveryButton();
    if (engine::Image* cover = fader.get()) {
        // A tween still running on the fader would go on changing its alpha after it is set to 1.
        engine::killTweens(*cover);
        cover->setAlpha(1);
    }
    const std::string screen = PrefKeys::curMenuScreen.get(prefs);
    if (screen == MenuScreens::kMainMenu) {
        Transition_LevelSelectToLanding();
    } else if (screen == MenuScreens::kLevelSelect) {
        Transition_LandingToLevelSelect();
        // Played only in this branch because the map is on show. On the other screens update()
        // records an owed solve without this animation having been started.
        ProgressAnim();
    } else if (screen == MenuScreens::kSettings) {
        Transition_LandingToSettingsSelect();
    }
    prefs.save();
    UpdatePlayText();
    // Called for its side effect: it fills ControllerManager now if the scene left it unset.
    selectionGuard();
    if (GalleryController* shown = gallery()) {
        shown->LockedStatusPopup();
    }
}

GalleryController* MainMenuManager::gallery() const {
    const engine::ScreenGroup* screen = GalleryScreen.get();
    return screen ? GalleryController::of(*screen) : nullptr;
}

engine::ScreenGroup* MainMenuManager::landingGroup() const {
    return landingScreen.get();
}

engine::ScreenGroup* MainMenuManager::levelSelectGroup() const {
    return levelSelectScreen.get();
}

engine::ScreenGroup* MainMenuManager::galleryGroup() const {
    return GalleryScreen.get();
}

bool MainMenuManager::cutSceneShown() const {
    const MenuToCutScene* launcher = cutSceneLauncher();
    if (launcher && launcher->Cutscene) {
        return true;
    }
    const GalleryController* shown = gallery();
    return shown && shown->Cutscene;
}

void MainMenuManager::update() {
    engine::PreferenceStore& prefs = services().prefs;
    // The flag and prevLevel describe one owed solve. FinishProgressAnim sets the flag to 0, so
    // this acts once per solve; while the water still flows it waits for a later frame.
    if (PrefKeys::playProgressAnim.get(prefs) == 1) {
        const int level = PrefKeys::prevLevel.get(prefs);
        // boundButton stays silent for an index without a button, where levelButton would log in
        // every frame. With prevLevel at -1, as InitValues leaves it, nothing happens.
        if (const LevelButtonInfo* button = boundButton(level); button && !button->IsWaterAnimPlaying()) {
            FinishProgressAnim(level);
        }
    }
    if (UnlockDhem) {
        UnlockCommand();
        // Cleared so that one request runs once; UnlockCommand would otherwise repeat, and widen
        // the fog again, in every frame.
        UnlockDhem = false;
    }
    // A cutscene over the menu takes the back key itself: its page pauses,
    // and the menu behind it stays as it is.
    if (engine::InputRouter::of(world()).keyWentDown(engine::Key::Escape) && !cutSceneShown()) {
        DOFixedUpdate();
    }
    // Comes last so that the gate is set after this frame's solve, unlock and back key have
    // changed the screens.
    gateInput();
}

void MainMenuManager::onApplicationQuit() {
    CloseDatabase();
}

void MainMenuManager::LoadLevel(const std::string& levelString) {
    world().loadSceneAsync(levelString);
}

// Repeats the parts of start() needed after a gallery cutscene, without the language, first-run
// and screen-choice steps. The database connection is opened anew and the bound buttons are set up
// again.
void MainMenuManager::StartFromGallery() {
    world().time().targetFrameRate = 60;
    ConnectDatabase(services());
    playMenuMusic();
    setUpEveryButton();
    UpdatePlayText();
}

} // namespace gemsort
