/*
 * Holds the content of one dialogue page and handles its pause popup and its way back to the menu.
 * The cutscene code reads the lines and controls from here, while this component itself reacts
 * only to the back key, the application's pause and its two registered operations. Each of these
 * passes the world and PauseMenu on to the shared page control functions.
 */
#include "story/DialogueContent.h"

#include "app/PreventDeselectionGroup.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "story/PageControls.h"

namespace gemsort {
namespace {

// The page's pause button; going to the background pauses the page only
// while it shows.
constexpr const char* kPauseButton = "PauseButton";

} // namespace

void DialogueContent::reflect(engine::Reflector& r) {
    r.field("onlyDialogues", onlyDialogues);
    r.field("TextBox", TextBox);
    r.field("TitleBox", TitleBox);
    r.field("TopDesign", TopDesign);
    r.field("PauseMenu", PauseMenu);
    r.field("CharecterHolder", CharecterHolder);
    r.field("Expression", Expression);
    r.field("BackgroundImage", BackgroundImage);
    r.field("NextButton", NextButton);
    r.field("PrevButton", PrevButton);
    r.field("SkipButon", SkipButon);
    r.field("dialogues", dialogues);
    r.field("SFX_Clips", SFX_Clips);
    r.field("BG_Clip", BG_Clip);
    r.field("StartPosition", StartPosition);
    r.field("SoundManage", SoundManage);
    r.field("ControllerManager", ControllerManager);
    r.operation("PauseToggle", &DialogueContent::PauseToggle);
    r.operation("LoadMenu", &DialogueContent::LoadMenu);
}

void DialogueContent::start() {
    // A guard already set is kept; the search runs only for an empty handle.
    if (!ControllerManager) {
        ControllerManager = managerSelectionGuard(world());
    }
}

void DialogueContent::update() {
    if (backKeyWentDown(world())) {
        PauseToggle();
    }
}

void DialogueContent::PauseToggle() {
    // A page without a popup ignores the back key.
    if (engine::ScreenGroup* popup = PauseMenu.get()) {
        togglePagePause(world(), *popup);
    }
}

void DialogueContent::onApplicationPause(bool paused) {
    engine::Object* button = world().findByName(kPauseButton);
    engine::ScreenGroup* popup = PauseMenu.get();
    // Shows instead of toggling, so a popup already open isn't closed by going to the background.
    // Coming back, with paused false, changes nothing here.
    if (paused && button && popup) {
        showPagePause(world(), *popup);
    }
}

void DialogueContent::LoadMenu() {
    // Music and popup are dealt with first, as the last call leaves the page.
    if (SoundManager* sound = musicManager(world(), SoundManage)) {
        sound->BGMStop();
    }
    hidePagePause(world(), PauseMenu.get());
    leavePageForMenu(world());
}

} // namespace gemsort
