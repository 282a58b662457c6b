#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class ScreenGroup;
} // namespace engine

namespace gemsort {

class PreventDeselectionGroup;
class SoundManager;

// An animated cutscene page: picture groups shown one after another, each
// kept for its time, or an animation with its own sound running for a set
// time. It tells the cutscene player on its parent when it is over. It has
// its own pause popup, opened by the back keys.
class SubSceneManager : public engine::Behaviour<SubSceneManager> {
public:
    static constexpr const char* kTypeName = "SubSceneManager";

    // How long a picture group takes to fade in.
    static constexpr float kGroupFadeSeconds = 0.5f;
    // How long the page's own sound takes to fade out once the page ends.
    static constexpr float kAudioFadeSeconds = 0.5f;

    // The picture groups in order; earlier ones stay under later ones.
    std::vector<engine::Handle<engine::ScreenGroup>> SceneList;
    // Seconds each group is kept before the next; one per group.
    std::vector<float> SceneTimings;
    // Set while the page plays; the page ends the frame after it clears.
    bool GlobalAnimation = true;
    // The timed sequence has been started.
    bool animatingScene = false;
    // Seconds the page runs when it has no picture groups.
    float TimeToWait = 0;
    engine::Handle<engine::ScreenGroup> PauseMenu;
    // Looked up below the page when unset.
    engine::Handle<engine::Button> SkipButon;
    // The page's pause button; the back keys and going to the background
    // act only while it is absent or shown.
    engine::Handle<engine::Object> PauseButtonActive;
    // Taken from the page itself when it is first shown.
    engine::Handle<engine::Animator> MainAnimation;
    engine::Handle<engine::AudioSource> MainAudio;
    engine::Handle<SoundManager> SoundManage;
    // Shows the pause button only once the tutorial was completed, so a
    // first run cannot skip the page.
    bool turnOffSkip = false;
    engine::Handle<PreventDeselectionGroup> ControllerManager;

    // Opens or closes the pause popup.
    void PauseToggle();
    // The popup's way out: back to the gallery that started the cutscene,
    // else to the menu.
    void LoadMenu();
    // Fades the page's own sound out, as the music goes when a page ends.
    void fadeOutAudio();

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    engine::Routine playSequence();
    bool pauseButtonShown() const;
};

} // namespace gemsort
