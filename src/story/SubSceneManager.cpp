/*
 * Plays one cutscene page and reports its end to the player on the parent object. awake hides the
 * picture groups and fades in the first, then update starts playSequence, which steps through the
 * groups or waits out a fixed time. The two talk through GlobalAnimation: the sequence clears it
 * when done, and the next update sees that and calls CutSceneEnd. Pausing and leaving for the menu
 * run beside this and do not touch the sequence's flags.
 */
#include "story/SubSceneManager.h"

#include "app/PreventDeselectionGroup.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "base/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/UiTweens.h"
#include "story/CutSceneManager.h"
#include "story/PageControls.h"

namespace gemsort {

void SubSceneManager::reflect(engine::Reflector& r) {
    r.field("SceneList", SceneList);
    r.field("SceneTimings", SceneTimings);
    r.field("GlobalAnimation", GlobalAnimation);
    r.field("animatingScene", animatingScene);
    r.field("TimeToWait", TimeToWait);
    r.field("PauseMenu", PauseMenu);
    r.field("SkipButon", SkipButon);
    r.field("PauseButtonActive", PauseButtonActive);
    r.field("SoundManage", SoundManage);
    r.field("turnOffSkip", turnOffSkip);
    r.field("ControllerManager", ControllerManager);
    r.operation("PauseToggle", &SubSceneManager::PauseToggle);
    r.operation("LoadMenu", &SubSceneManager::LoadMenu);
}

// The player makes the page inactive and shows it when its turn comes, so
// this runs as the page is first shown: every group but the first starts
// hidden.
void SubSceneManager::awake() {
    if (!SceneList.empty()) {
        for (const auto& handle : SceneList) {
            if (engine::ScreenGroup* group = handle.get()) {
                group->alpha = 0;
                group->blocksInput = false;
                group->object().setActive(false);
            }
        }
        if (engine::ScreenGroup* first = SceneList.front().get()) {
            first->object().setActive(true);
            engine::fade(*first, 1, kGroupFadeSeconds);
        }
        // Overrides whatever the scene stored, because update starts the sequence only while this
        // is false. A page without groups keeps the stored value.
        animatingScene = false;
    }
    // Hiding the button also turns off the back keys and the background pause, as both ask
    // pauseButtonShown. Without turnOffSkip the button stays as the scene has it.
    if (turnOffSkip && PauseButtonActive) {
        PauseButtonActive->setActive(PrefKeys::showSkip.isPresent(services().prefs));
    }
    MainAnimation = getComponent<engine::Animator>();
    MainAudio = getComponent<engine::AudioSource>();
}

void SubSceneManager::start() {
    if (!ControllerManager) {
        ControllerManager = managerSelectionGuard(world());
    }
}

void SubSceneManager::update() {
    // playSequence sets animatingScene and leaves it set when it finishes, so raising
    // GlobalAnimation again below does not replay the page.
    if (GlobalAnimation && !animatingScene) {
        startRoutine(playSequence());
    }
    if (!GlobalAnimation) {
        // Set again at once, so the end is told only once.
        GlobalAnimation = true;
        engine::Object* parent = object().parent();
        if (CutSceneManager* player = parent ? parent->getComponent<CutSceneManager>() : nullptr) {
            player->CutSceneEnd();
        }
    }
    if (backKeyWentDown(world()) && pauseButtonShown()) {
        PauseToggle();
    }
}

engine::Routine SubSceneManager::playSequence() {
    animatingScene = true;
    // The page's own sound plays from its first frame.
    if (engine::AudioSource* audio = MainAudio.get()) {
        audio->setEnabled(true);
        audio->play();
    }
    if (SceneList.empty()) {
        if (engine::Animator* animation = MainAnimation.get()) {
            animation->setEnabled(true);
        }
        co_await engine::seconds(TimeToWait);
        GlobalAnimation = false;
        co_return;
    }
    for (std::size_t i = 0; i < SceneList.size(); ++i) {
        if (engine::ScreenGroup* group = SceneList[i].get()) {
            // For the first group this repeats what awake did; the later ones become active here.
            group->object().setActive(true);
            engine::fade(*group, 1, kGroupFadeSeconds);
        }
        // The fade runs inside this wait, not before it. With timings {2, 3} and three groups, the
        // second appears after 2 s and the third after 5 s; the third has no timing, gets 0 and
        // the page ends at once.
        co_await engine::seconds(i < SceneTimings.size() ? SceneTimings[i] : 0.0f);
    }
    GlobalAnimation = false;
}

bool SubSceneManager::pauseButtonShown() const {
    // A page without a pause button counts as shown, so the back keys still work there.
    return !PauseButtonActive || PauseButtonActive->activeInHierarchy();
}

void SubSceneManager::PauseToggle() {
    if (engine::ScreenGroup* popup = PauseMenu.get()) {
        togglePagePause(world(), *popup);
    }
}

void SubSceneManager::onApplicationPause(bool paused) {
    // Shows instead of toggling, since a toggle would close a popup that is already open. Coming
    // back to the foreground does nothing, so the popup stays up.
    if (engine::ScreenGroup* popup = PauseMenu.get(); paused && popup && pauseButtonShown()) {
        showPagePause(world(), *popup);
    }
}

// Sound is resumed and the popup hidden before the exit is chosen, so both ways out leave the
// paused state behind.
void SubSceneManager::LoadMenu() {
    if (SoundManager* sound = musicManager(world(), SoundManage)) {
        sound->UnPauseSound();
    }
    hidePagePause(world(), PauseMenu.get());
    engine::Object* parent = object().parent();
    CutSceneManager* player = parent ? parent->getComponent<CutSceneManager>() : nullptr;
    // A cutscene started from the gallery is wound up by its player; the early return keeps the
    // menu exit from running as well.
    if (player && player->GalleryLoad) {
        player->ThingsToDoAfterCutScene();
        return;
    }
    leavePageForMenu(world());
}

void SubSceneManager::fadeOutAudio() {
    engine::AudioSource* audio = MainAudio.get();
    if (!audio) {
        return;
    }
    // The source may be destroyed before the fade ends, so the callback holds a handle and looks
    // it up again instead of keeping the raw pointer. Unscaled time lets the fade finish even
    // while game time is stopped.
    const engine::Handle<engine::AudioSource> source(audio);
    engine::fadeVolume(*audio, 0, kAudioFadeSeconds)
        .setEase(engine::Ease::Linear)
        .setUnscaled()
        .onComplete([source] {
            if (engine::AudioSource* faded = source.get()) {
                faded->stop();
            }
        });
}

} // namespace gemsort
