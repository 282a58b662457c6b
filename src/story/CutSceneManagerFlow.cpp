/*
 * Moves the cutscene from page to page, pauses it and takes it to its exit. CutSceneEnd and
 * SkipButtonFunction both go through fadeToNextPage while pages are left, and clear Animating when
 * none is. The exit has two steps: ThingsToDoAfterCutScene fades the fader in, then exitAfterFade
 * loads SceneName or destroys the player. Fade callbacks hold a handle to the player and look it
 * up again, since its object may be gone when the fade ends.
 */
#include "audio/SoundManager.h"
#include "base/LevelSelection.h"
#include "base/WellKnown.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneManager.h"
#include "story/CutSceneMenu.h"
#include "story/DialogueContent.h"
#include "story/GalleryController.h"
#include "story/SubSceneManager.h"

namespace gemsort {
namespace {

using Self = engine::Handle<CutSceneManager>;

void setAudioPaused(engine::World& world, bool paused) {
    world.subsystem<engine::AudioSystem>().mixer().setPaused(paused);
}

} // namespace

void CutSceneManager::stopMusic() {
    if (SoundManager* sound = soundManager()) {
        sound->BGMStop();
    }
    engine::Object* page = CurrentSubScene.get();
    if (auto* animated = page ? page->getComponent<SubSceneManager>() : nullptr) {
        animated->fadeOutAudio();
    }
}

// SceneNo already points at the next page here. With 3 pages, a SceneNo of 2 fades to the last
// one, while 3 fails morePages and just clears Animating.
void CutSceneManager::CutSceneEnd() {
    if (!IngameLoad) {
        stopMusic();
    }
    if (morePages()) {
        fadeToNextPage(PageLoad::AfterEnd);
    } else {
        Animating = false;
    }
}

void CutSceneManager::SkipButtonFunction() {
    if (engine::Object* page = CurrentSubScene.get()) {
        engine::ScreenGroup* popup = nullptr;
        if (auto* dialogue = page->getComponent<DialogueContent>()) {
            popup = dialogue->PauseMenu.get();
        } else if (auto* animated = page->getComponent<SubSceneManager>()) {
            popup = animated->PauseMenu.get();
        }
        if (popup) {
            // Done before the skip test, so the popup stops blocking input even when the request
            // itself is turned down.
            popup->blocksInput = false;
        }
    }
    if (skip) {
        return;
    }
    skip = true;
    // A skip may come while the player is paused, so time and sound are set running before the
    // page change; a fade on scaled time would stand still at timeScale 0.
    world().time().timeScale = 1;
    setAudioPaused(world(), false);
    // A skip silences the page whatever IngameLoad says.
    stopMusic();
    if (morePages()) {
        fadeToNextPage(PageLoad::AfterSkip);
    } else {
        CutSceneEnd();
    }
    skip = false;
}

void CutSceneManager::PauseMenuToggle() {
    const Self self(this);
    engine::ScreenGroup* dimmer = PauseMenu.get();
    engine::Image* fader = Fader.get();
    // Read once, because settle flips PauseScreen when the fade is over. False means this call
    // pauses: the dimmer goes to 0.5 and blocks input; true takes it back to 0.
    const bool resume = PauseScreen;
    if (resume) {
        world().time().timeScale = 1;
    }
    if (dimmer) {
        dimmer->blocksInput = !resume;
    }
    const float to = resume ? 0.0f : 0.5f;
    // The dimmer is preferred to the fader. With neither, the tween is inactive and settle has to
    // be called directly below.
    engine::Tween fading = dimmer  ? engine::fade(*dimmer, to, 0.3f)
                           : fader ? engine::fade(*fader, to, 0.3f)
                                   : engine::Tween();
    // The pause takes hold, or lets go, once its fade is over.
    const auto settle = [self, resume] {
        CutSceneManager* player = self.get();
        if (!player) {
            return;
        }
        engine::World& world = player->world();
        if (auto* pointer = player->getComponent<engine::PointerInput>()) {
            pointer->setEnabled(resume);
        }
        setAudioPaused(world, !resume);
        player->PauseScreen = !resume;
        if (resume) {
            engine::TweenManager::of(world).setDefaultUnscaled(true);
        } else {
            // Time stops after the dimming is done, while a resume restores it before its fade
            // starts.
            world.time().timeScale = 0;
        }
    };
    if (fading.isActive()) {
        fading.setUnscaled().onComplete(settle);
    } else {
        settle();
    }
}

void CutSceneManager::ThingsToDoAfterCutScene() {
    LevelSelection::LevelClicked = false;
    engine::Image* fader = Fader.get();
    if (!fader) {
        exitAfterFade();
        return;
    }
    engine::fade(*fader, 1, 1).onComplete([self = Self(this)] {
        if (CutSceneManager* player = self.get()) {
            player->exitAfterFade();
        }
    });
}

// A scene name wins over the gallery mark: a player with both loads the scene and is not destroyed
// here.
void CutSceneManager::exitAfterFade() {
    if (!SceneName.empty()) {
        engine::ScreenGroup* cover = faderCover();
        if (!cover) {
            world().loadSceneAsync(SceneName);
            return;
        }
        setScreenFit(0);
        engine::fade(*cover, 1, 1).onComplete([self = Self(this)] {
            if (CutSceneManager* player = self.get()) {
                player->world().loadSceneAsync(player->SceneName);
            }
        });
        return;
    }
    if (object().name().find(kGalleryMark) != std::string::npos) {
        handBackToGallery();
    } else if (!IngameLoad) {
        stopMusic();
    }
    // Comes last, since the branches above still use this object's name and world.
    world().destroy(&object());
}

// Without a menu only a log line is left, and exitAfterFade still destroys the player.
void CutSceneManager::handBackToGallery() {
    engine::Object* holder = world().findWithTag(Tags::kMenuManager);
    auto* menu = holder ? holder->getComponent<CutSceneMenu>() : nullptr;
    if (!menu) {
        services().log.line("cutscene " + object().name() + ": no menu to hand back to");
        return;
    }
    engine::ScreenGroup* gallery = menu->galleryGroup();
    if (auto* controller = gallery ? GalleryController::of(*gallery) : nullptr) {
        controller->UnHideElements();
    }
    menu->StartFromGallery();
}

} // namespace gemsort
