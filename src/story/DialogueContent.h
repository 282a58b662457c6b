#pragma once

#include "platform/audio/ClipAssets.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "story/Dialogue.h"

#include <vector>

namespace engine {
class Button;
class Image;
class ScreenGroup;
class Text;
} // namespace engine

namespace gemsort {

class PreventDeselectionGroup;
class SoundManager;

// A dialogue page of a cutscene: its lines, shown one at a time by the
// cutscene player, with the pieces of the screen they are shown on, the
// page's clips and its music. The page also carries its own pause popup,
// opened by the back keys, from which the player can leave for the menu.
class DialogueContent : public engine::Behaviour<DialogueContent> {
public:
    static constexpr const char* kTypeName = "DialogueContent";

    // A text-only page: lines show their text alone, with no name,
    // portrait, expression, sound or background.
    bool onlyDialogues = false;
    // The line; a tap on it finishes a running reveal.
    engine::Handle<engine::Text> TextBox;
    // The speaker's name, on the name plate.
    engine::Handle<engine::Text> TitleBox;
    engine::Handle<engine::Image> TopDesign;
    engine::Handle<engine::ScreenGroup> PauseMenu;
    engine::Handle<engine::Image> CharecterHolder;
    // Drawn over the portrait.
    engine::Handle<engine::Image> Expression;
    // The page's own background, hidden while a line brings its own.
    engine::Handle<engine::Object> BackgroundImage;
    engine::Handle<engine::Button> NextButton;
    engine::Handle<engine::Button> PrevButton;
    // Looked up at CutSceneManager::kSkipPath below the page when unset.
    engine::Handle<engine::Button> SkipButon;
    std::vector<Dialogue> dialogues;
    // Sounds a line may play, by its SelectedClipID.
    std::vector<engine::ClipAsset> SFX_Clips;
    // Page music, started whenever the first line shows.
    engine::ClipAsset BG_Clip;
    // Seconds into BG_Clip the music starts at.
    float StartPosition = 0;
    // Taken from the persistent manager object when needed.
    engine::Handle<SoundManager> SoundManage;
    engine::Handle<PreventDeselectionGroup> ControllerManager;

    // Opens or closes the pause popup (the back keys, the pause button).
    void PauseToggle();
    // The popup's way out: stops the music and loads the menu.
    void LoadMenu();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
};

} // namespace gemsort
