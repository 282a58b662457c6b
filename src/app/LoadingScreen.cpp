/*
 * Fades a cover group in and out for scene changes. Both directions go through fadeCover, and a
 * cover can be requested by a direct call or by setting the reflected `animate` flag, which update
 * picks up.
 */
#include "app/LoadingScreen.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gemsort {

void LoadingScreen::fadeCover(float alpha) {
    if (engine::ScreenGroup* cover = TopCloud.get()) {
        // The fade runs over time after this call returns, so callers that need the screen covered
        // must wait at least kFadeSeconds.
        engine::fade(*cover, alpha, kFadeSeconds);
    } else {
        engine::Log::line("LoadingScreen on " + object().name() + ": no cover group");
    }
}

void LoadingScreen::LoadScreen() {
    if (SoundManager* sound = musicManager(manageSound)) {
        sound->PrioritySfxPlay(LoadingSound.shared());
    }
    fadeCover(1);
}

void LoadingScreen::ResetScreen() {
    fadeCover(0);
    Loaded = false;
}

void LoadingScreen::update() {
    if (animate) {
        LoadScreen();
        // Cleared so that one request gives one cover; otherwise every frame would start the fade
        // over again.
        animate = false;
    }
}

void LoadingScreen::reflect(engine::Reflector& r) {
    r.field("TopCloud", TopCloud);
    r.field("LoadingText", LoadingText);
    r.field("LoadingSound", LoadingSound);
    r.field("manageSound", manageSound);
    r.field("StartTopCloudLocation", StartTopCloudLocation);
    r.field("EndTopCloudLocation", EndTopCloudLocation);
    r.field("Loaded", Loaded);
    r.field("animate", animate);
    r.operation("LoadScreen", &LoadingScreen::LoadScreen);
    r.operation("ResetScreen", &LoadingScreen::ResetScreen);
}

} // namespace gemsort
