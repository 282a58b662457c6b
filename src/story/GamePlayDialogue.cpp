/*
 * Starts a cutscene page by having the template play it on a copy, and logs the request when no
 * template is set.
 */
#include "story/GamePlayDialogue.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "story/CutSceneManager.h"

namespace gemsort {

void GamePlayDialogue::reflect(engine::Reflector& r) {
    r.field("LoadCutScene", LoadCutScene);
    r.field("Cutscene", Cutscene);
    r.operation("StartCutScene", &GamePlayDialogue::StartCutScene);
}

void GamePlayDialogue::StartCutScene(const std::string& CutSceneToLoad) {
    const CutSceneManager* pattern = LoadCutScene.get();
    if (!pattern) {
        services().log.line("GamePlayDialogue on " + object().name() + ": no cutscene template for " +
                            CutSceneToLoad);
        return;
    }
    // Each call overwrites the handle, so it refers to the copy started last.
    Cutscene = pattern->playOnCopy(CutSceneToLoad).handle();
}

} // namespace gemsort
