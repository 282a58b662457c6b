/*
 * Drives a cutscene page by page from the frame update. Each frame either waits for a page, starts
 * the loaded one according to the component it carries, or, once no pages remain and nothing is
 * animating, begins the exit. Animating is the gate: while it is set, no page is started and the
 * exit is held back.
 */
#include "story/CutSceneManager.h"

#include "localisation/LanguageReader.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"
#include "story/DialogueContent.h"
#include "story/SubSceneManager.h"

namespace gemsort {

void CutSceneManager::reflect(engine::Reflector& r) {
    r.field("SceneToBeShown", SceneToBeShown);
    r.field("Fader", Fader);
    r.field("GalleryLoad", GalleryLoad);
    r.field("IngameLoad", IngameLoad);
    r.field("LanguageManager", LanguageManager);
    r.field("SceneName", SceneName);
    r.field("PauseMenu", PauseMenu);
    r.operation("LoadDialogeIngame", &CutSceneManager::LoadDialogeIngame);
    r.operation("LoadCutsceneGallery", &CutSceneManager::LoadCutsceneGallery);
    r.operation("NextbuttonFunction", &CutSceneManager::NextbuttonFunction);
    r.operation("BackbuttonFunction", &CutSceneManager::BackbuttonFunction);
    r.operation("animationCompleteForText", &CutSceneManager::animationCompleteForText);
    r.operation("CutSceneEnd", &CutSceneManager::CutSceneEnd);
    r.operation("SkipButtonFunction", &CutSceneManager::SkipButtonFunction);
    r.operation("PauseMenuToggle", &CutSceneManager::PauseMenuToggle);
    r.operation("ThingsToDoAfterCutScene", &CutSceneManager::ThingsToDoAfterCutScene);
}

void CutSceneManager::start() {
    // With GalleryLoad set nothing loads by itself, and the player waits for a load to be asked
    // for.
    if (!GalleryLoad) {
        loadAtStart();
    }
}

// Starts each page once it is loaded and the player is ready, and the exit
// once the last page is over.
void CutSceneManager::update() {
    if (engine::InputRouter::of(world()).keyWentDown(engine::Key::P)) {
        PauseMenuToggle();
    }
    if (!Animating && !morePages()) {
        // This branch is reached every frame after the last page, so loadScene makes sure the exit
        // runs only once.
        if (!loadScene) {
            loadScene = true;
            ThingsToDoAfterCutScene();
        }
        return;
    }
    // No page is there yet, so try again next frame.
    engine::Object* page = CurrentSubScene.get();
    if (!page) {
        return;
    }
    auto* dialogue = page->getComponent<DialogueContent>();
    if (Animating) {
        if (dialogue) {
            hideBlankExpression(*dialogue);
        }
    } else if (dialogue) {
        // A page carrying both components is treated as dialogue.
        startDialoguePage(*dialogue);
    } else if (auto* animated = page->getComponent<SubSceneManager>()) {
        startAnimatedPage(*animated);
    }
}

} // namespace gemsort
