/*
 * Turns a cutscene request in the preference store into a holder running over the menu.
 * CheckForUpdate only raises LoadCScene; the next update does the loading, so the request must be
 * stored before the check. LoadCutScene then either copies the holder and hides the menu, or lets
 * goOnWithout pick the next scene when the holder does not exist. DeleteCutScene undoes a
 * successful load.
 */
#include "story/MenuToCutScene.h"

#include "app/LoadingScreen.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/Prefabs.h"
#include "platform/services/Services.h"
#include "story/CutSceneHolders.h"
#include "story/CutSceneMenu.h"
#include "story/LoadingCover.h"

namespace gemsort {

void MenuToCutScene::reflect(engine::Reflector& r) {
    r.field("ToLoad", ToLoad);
    r.field("MenuScene", MenuScene);
    r.field("Cutscene", Cutscene);
    r.field("LoadingScene", LoadingScene);
    r.field("LoadCScene", LoadCScene);
    r.field("Loading", Loading);
    r.operation("CheckForUpdate", &MenuToCutScene::CheckForUpdate);
    r.operation("LoadCutScene", &MenuToCutScene::LoadCutScene);
    r.operation("DeleteCutScene", &MenuToCutScene::DeleteCutScene);
    r.operation("LoadIntroStuffs", &MenuToCutScene::LoadIntroStuffs);
}

LoadingScreen* MenuToCutScene::loadingScreen() {
    return loadingScreenOf(world(), Loading);
}

// Only absent keys get defaults, since a request stored before this scene loaded must still be
// there for CheckForUpdate.
void MenuToCutScene::start() {
    loadingScreen();
    engine::PreferenceStore& prefs = services().prefs;
    if (!PrefKeys::LoadCutScene.isPresent(prefs)) {
        PrefKeys::LoadCutScene.set(prefs, 0);
    }
    if (!PrefKeys::CutSceneName.isPresent(prefs)) {
        PrefKeys::CutSceneName.set(prefs, "");
    }
}

void MenuToCutScene::update() {
    if (!LoadCScene) {
        return;
    }
    LoadCutScene();
    // menuStays_ was settled by the LoadCutScene call just above, so this test must come after it.
    if (auto* menu = getComponent<CutSceneMenu>(); menu && !menuStays_) {
        menu->TurnOffLevelSelect();
    }
    LoadCScene = false;
}

void MenuToCutScene::CheckForUpdate() {
    engine::PreferenceStore& prefs = services().prefs;
    if (PrefKeys::LoadCutScene.isPresent(prefs) && PrefKeys::LoadCutScene.get(prefs) != 0) {
        LoadCScene = true;
    }
}

void MenuToCutScene::LoadCutScene() {
    engine::PreferenceStore& prefs = services().prefs;
    // Cleared first so that the outcome of an earlier request does not carry over to this one.
    menuStays_ = false;
    if (!PrefKeys::CutSceneName.isPresent(prefs)) {
        return;
    }
    ToLoad = PrefKeys::CutSceneName.get(prefs);
    if (!ToLoad.empty()) {
        const std::string path = CutSceneHolders::kFolder + ToLoad;
        if (!services().prefabs.exists(path)) {
            // On true the cover is not reset; on false control falls through to the reset below,
            // which uncovers the menu.
            if (goOnWithout(ToLoad)) {
                // The next scene comes up behind the cover that is still up.
                return;
            }
        } else if (auto holder = services().prefabs.load(path)) {
            engine::Object* copy = world().instantiate(*holder, nullptr);
            copy->setName(ToLoad);
            if (engine::Object* menu = MenuScene.get()) {
                menu->setActive(false);
            }
            // The request is used up here, or a later CheckForUpdate would play the same holder
            // again.
            PrefKeys::LoadCutScene.set(prefs, 0);
            Cutscene = copy->handle();
        }
    }
    if (LoadingScreen* screen = loadingScreen()) {
        screen->ResetScreen();
    }
}

bool MenuToCutScene::goOnWithout(const std::string& holder) {
    // An empty result means no scene follows this holder, so the menu remains and menuStays_ tells
    // update to leave the level select alone.
    const auto next = sceneAfterHolder(holder);
    services().log.line("cutscene \"" + holder + "\" has no holder in " + CutSceneHolders::kFolder + ": " +
                        (next ? "going on to " + *next : std::string("staying on the menu")));
    PrefKeys::LoadCutScene.set(services().prefs, 0);
    if (!next) {
        menuStays_ = true;
        return false;
    }
    world().loadSceneAsync(*next);
    return true;
}

// Without a live holder nothing changes, not even a stored request.
void MenuToCutScene::DeleteCutScene() {
    engine::Object* shown = Cutscene.get();
    if (!shown) {
        return;
    }
    PrefKeys::LoadCutScene.set(services().prefs, 0);
    PrefKeys::CutSceneName.set(services().prefs, "");
    world().destroy(shown);
    Cutscene.reset();
    if (engine::Object* menu = MenuScene.get()) {
        menu->setActive(true);
    }
}

// The menu screen is stored now but matters only after the cutscene; the check comes last because
// it reads the flag set here.
void MenuToCutScene::LoadIntroStuffs() {
    engine::PreferenceStore& prefs = services().prefs;
    PrefKeys::LoadCutScene.set(prefs, 1);
    PrefKeys::CutSceneName.set(prefs, CutSceneHolders::kIntro);
    PrefKeys::curMenuScreen.set(prefs, MenuScreens::kLevelSelect);
    PrefKeys::showTutorial.set(prefs, 0);
    CheckForUpdate();
}

} // namespace gemsort
