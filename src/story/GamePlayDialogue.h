#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace gemsort {

class CutSceneManager;

// Plays a single cutscene page over whatever scene it sits in, from a
// control or an animation event: a copy of the cutscene template shows the
// page named and goes when it is over.
class GamePlayDialogue : public engine::Behaviour<GamePlayDialogue> {
public:
    static constexpr const char* kTypeName = "GamePlayDialogue";

    // The cutscene template.
    engine::Handle<CutSceneManager> LoadCutScene;
    // The copy that plays.
    engine::Handle<engine::Object> Cutscene;

    // Plays page `CutSceneToLoad` in a copy of the template at the top of
    // the scene.
    void StartCutScene(const std::string& CutSceneToLoad);

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
