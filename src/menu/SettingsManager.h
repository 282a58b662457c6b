#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class Dropdown;
class Mixer;
class ScreenGroup;
class Slider;
class Text;
} // namespace engine

namespace gemsort {

struct FloatPref;

// The settings screen: the mixer's five channels set from their sliders and
// mute toggles, the slider levels kept in the store and put back each time
// the menu starts, the screen's tabs (the credits tab plays its roll from
// the top each time it is chosen), the version, the small popups, the store
// page and quitting. Levels are mixer attenuations in decibels: 0 is full
// level, -80 is silence.
class SettingsManager : public engine::Behaviour<SettingsManager> {
public:
    static constexpr const char* kTypeName = "SettingsManager";

    // A channel at this level or above counts as heard, so its mute toggle
    // silences it; below it, the toggle brings it back.
    static constexpr float kMuteThreshold = -51;
    // A tab whose object's name holds this is the credits tab.
    static constexpr const char* kCreditsTab = "PopUpCredits";

    // The credits roll, frozen unless the credits tab is the one chosen.
    engine::Handle<engine::Animator> AnimationToPlay;
    // The level a mute toggle brings a silent channel back to.
    float MaxVolume = 0;
    // The level a mute toggle silences a channel with.
    float MinVolume = -80;
    // Shows the application's version.
    engine::Handle<engine::Text> VersionControl;
    // The tab pages by index, and the tab buttons with the same indices, each
    // with a text child that shows which tab is chosen.
    std::vector<engine::Handle<engine::ScreenGroup>> Tabs;
    std::vector<engine::Handle<engine::Button>> Buttons;
    // The screen's language list.
    engine::Handle<engine::Dropdown> LanguageList;
    engine::Color NonSelectedColor{0.29f, 0.17f, 0.07f, 1};
    engine::Color SelectedColor{0.11f, 0.44f, 0.47f, 1};
    float NonFontSize = 36;
    float FontSize = 40;
    // The volume sliders: 0 master, 1 effects, 2 music, 3 voice-over.
    std::vector<engine::Handle<engine::Slider>> Sliders;

    // Set the channel's mixer level(s) to `setVolume` and store it.
    void SliderMainAudio(float setVolume);
    void SliderSFXAudio(float setVolume);
    void SliderMusicAudio(float setVolume);
    void SliderVOAudio(float setVolume);
    void SliderUIAudio(float setVolume);
    // Flip the channel between silent and MaxVolume, each mixer parameter by
    // its own level; nothing is stored.
    void ToggleMainAudio();
    void ToggleSFXAudio();
    void ToggleMusicAudio();
    void ToggleVOAudio();
    void ToggleUIAudio();
    // Shows tab `SelectedCanvas` and hides the others; exactly one shows.
    void TabController(int32_t SelectedCanvas);
    // Shows the group unless it is fully shown, else hides it.
    void TogglePopUpGeneric(engine::ScreenGroup& CanvasToControl);
    // Closes the language list.
    void ClickedCancel();
    // Opens the game's store page; `popup` is non-zero from the rating prompt.
    void OpenUrl(int32_t popup);
    void QuitApplication();
    // The tutorial button: the shell loads the tutorial behind the loading
    // screen, and the menu comes back on this screen.
    void StartTutorial();
    // The reset popup's confirm: the menu manager forgets every saved state.
    void ResetProgress();

    // Whether the language list is open.
    bool languageListOpen() const;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    engine::Mixer& mixer();
    // The mute rule on one mixer parameter.
    void flip(std::string_view parameter);
    // Sets one mixer parameter to `level` and stores it under `key`.
    void setChannel(std::string_view parameter, float level, const FloatPref& key);
    static void styleTabButton(const engine::Button* button, engine::Color color, float size);
};

} // namespace gemsort
