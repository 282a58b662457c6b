/*
 * Links the settings screen's controls to the mixer, the preference store and the rest of the
 * application. A slider operation goes through setChannel(), which sets the mixer and stores the
 * level, while a toggle operation goes through flip(), which changes the mixer alone. start() puts
 * stored levels back by moving the sliders, so they take the same path as a player's change.
 * TabController() keeps the pages, button styles, credits roll and language list in agreement.
 * Starting the tutorial and resetting progress are handed to components found in the world at the
 * time of the call.
 */
#include "menu/SettingsManager.h"

#include "app/CommonUtils.h"
#include "base/AnalyticsEvents.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <utility>

namespace gemsort {
namespace {

// The stored slider levels, in the order the start puts them back, with
// their slider's index.
const std::pair<const FloatPref*, std::size_t> kStoredSliders[] = {
    {&PrefKeys::MasterVolume, 0},
    {&PrefKeys::SFXVolume, 1},
    {&PrefKeys::MusicVolume, 2},
    {&PrefKeys::VOVolume, 3},
};

} // namespace

void SettingsManager::reflect(engine::Reflector& r) {
    r.field("AnimationToPlay", AnimationToPlay);
    r.field("MaxVolume", MaxVolume);
    r.field("MinVolume", MinVolume);
    r.field("VersionControl", VersionControl);
    r.field("Tabs", Tabs);
    r.field("Buttons", Buttons);
    r.field("LanguageList", LanguageList);
    r.field("NonSelectedColor", NonSelectedColor);
    r.field("SelectedColor", SelectedColor);
    r.field("NonFontSize", NonFontSize);
    r.field("FontSize", FontSize);
    r.field("Sliders", Sliders);
    r.operation("SliderMainAudio", &SettingsManager::SliderMainAudio);
    r.operation("SliderSFXAudio", &SettingsManager::SliderSFXAudio);
    r.operation("SliderMusicAudio", &SettingsManager::SliderMusicAudio);
    r.operation("SliderVOAudio", &SettingsManager::SliderVOAudio);
    r.operation("SliderUIAudio", &SettingsManager::SliderUIAudio);
    r.operation("ToggleMainAudio", &SettingsManager::ToggleMainAudio);
    r.operation("ToggleSFXAudio", &SettingsManager::ToggleSFXAudio);
    r.operation("ToggleMusicAudio", &SettingsManager::ToggleMusicAudio);
    r.operation("ToggleVOAudio", &SettingsManager::ToggleVOAudio);
    r.operation("ToggleUIAudio", &SettingsManager::ToggleUIAudio);
    r.operation("TabController", &SettingsManager::TabController);
    r.operation("TogglePopUpGeneric", &SettingsManager::TogglePopUpGeneric);
    r.operation("ClickedCancel", &SettingsManager::ClickedCancel);
    r.operation("OpenUrl", &SettingsManager::OpenUrl);
    r.operation("QuitApplication", &SettingsManager::QuitApplication);
    r.operation("StartTutorial", &SettingsManager::StartTutorial);
    r.operation("ResetProgress", &SettingsManager::ResetProgress);
}

// Looked up on each use, so no reference to the audio system's mixer is kept between calls.
engine::Mixer& SettingsManager::mixer() {
    return world().subsystem<engine::AudioSystem>().mixer();
}

// Setting a slider raises its change event, which the screen binds to the
// channel's slider operation and to the slider's mute link: that is how the
// stored levels reach the mixer and the toggles.
void SettingsManager::start() {
    if (engine::Text* version = VersionControl.get()) {
        version->text = GEMSORT_VERSION;
    }
    const engine::PreferenceStore& prefs = services().prefs;
    for (const auto& [key, index] : kStoredSliders) {
        // A level never stored leaves its slider as the scene set it, and a Sliders list shorter
        // than the table is allowed.
        if (!key->isPresent(prefs) || index >= Sliders.size()) {
            continue;
        }
        if (engine::Slider* slider = Sliders[index].get()) {
            slider->setValue(key->get(prefs));
        }
    }
    if (engine::Animator* credits = AnimationToPlay.get()) {
        // Frozen until TabController() chooses the credits tab, so the roll does not run unseen.
        credits->speed = 0;
    }
}

// A list left open as the screen fades would float over the next screen.
void SettingsManager::update() {
    // Any alpha other than exactly 1 counts as fading, whether the screen is coming or going.
    if (languageListOpen() && engine::ScreenGroup::alphaAt(object()) != 1.0f) {
        ClickedCancel();
    }
}

bool SettingsManager::languageListOpen() const {
    const engine::Dropdown* list = LanguageList.get();
    return list && list->isExpanded();
}

// The mixer and the store receive the same level. `parameter` names the mixer side and `key` the
// stored side, so the two must be passed as a matching pair.
void SettingsManager::setChannel(std::string_view parameter, float level, const FloatPref& key) {
    mixer().setLevel(parameter, level);
    key.set(services().prefs, level);
}

void SettingsManager::SliderMainAudio(float setVolume) {
    setChannel("MasterVolume", setVolume, PrefKeys::MasterVolume);
}

// The interface sounds follow the effects; only the effects' level is kept.
void SettingsManager::SliderSFXAudio(float setVolume) {
    // Goes to the mixer directly, as setChannel() would also store it under a key.
    mixer().setLevel("UIAudio", setVolume);
    setChannel("SFXVolume", setVolume, PrefKeys::SFXVolume);
}

void SettingsManager::SliderMusicAudio(float setVolume) {
    setChannel("MusicVolume", setVolume, PrefKeys::MusicVolume);
}

void SettingsManager::SliderVOAudio(float setVolume) {
    setChannel("VOVolume", setVolume, PrefKeys::VOVolume);
}

// Unlike SliderSFXAudio(), this stores the interface level under its own key. start() does not
// read that key back.
void SettingsManager::SliderUIAudio(float setVolume) {
    setChannel("UIAudio", setVolume, PrefKeys::UIAudio);
}

void SettingsManager::flip(std::string_view parameter) {
    engine::Mixer& levels = mixer();
    // A parameter the mixer has no level for counts as 0, which is above the threshold, so its
    // first flip silences it.
    const float level = levels.level(parameter).value_or(0);
    // With the default levels, -30 goes to -80 and -60 goes to 0; -51 itself still counts as
    // heard. The level before muting is not remembered, so a channel at -30 that is flipped twice
    // ends at 0.
    levels.setLevel(parameter, level >= kMuteThreshold ? MinVolume : MaxVolume);
}

// Each parameter is judged alone: with effects at -60 and interface sounds at -20, one press
// brings the effects to 0 and sends the interface sounds to -80.
void SettingsManager::ToggleSFXAudio() {
    flip("SFXVolume");
    flip("UIAudio");
}

void SettingsManager::ToggleMusicAudio() {
    flip("MusicVolume");
}

void SettingsManager::ToggleVOAudio() {
    flip("VOVolume");
}

void SettingsManager::ToggleUIAudio() {
    flip("UIAudio");
}

// Each channel flips by its own level, so channels that were apart stay apart.
void SettingsManager::ToggleMainAudio() {
    // With the master at 0 and the music at -80, one press leaves the master at -80 and the music
    // at 0.
    flip("MasterVolume");
    // This flips UIAudio too, so calling ToggleUIAudio() here as well would flip it straight back.
    ToggleSFXAudio();
    ToggleMusicAudio();
    ToggleVOAudio();
}

// A null button is accepted because TabController() passes one for a tab that has no button.
void SettingsManager::styleTabButton(const engine::Button* button, engine::Color color, float size) {
    if (!button) {
        return;
    }
    if (engine::Text* label = button->object().getComponentInChildren<engine::Text>(true)) {
        label->color = color;
        label->fontSize = size;
    }
}

void SettingsManager::TabController(int32_t SelectedCanvas) {
    const auto selected = static_cast<std::size_t>(SelectedCanvas);
    // The sign is tested on the original value, since a negative index turns into a huge one when
    // cast. A bad index returns before anything changes, so the present tab, the credits and the
    // language list stay as they are.
    if (SelectedCanvas < 0 || selected >= Tabs.size()) {
        services().log.line("SettingsManager: no tab " + std::to_string(SelectedCanvas));
        return;
    }
    // Buttons may be shorter than Tabs; a tab without a button is still shown or hidden.
    const auto buttonAt = [this](std::size_t i) { return i < Buttons.size() ? Buttons[i].get() : nullptr; };
    engine::ScreenGroup* shown = Tabs[selected].get();
    if (shown) {
        shown->show();
    }
    styleTabButton(buttonAt(selected), SelectedColor, FontSize);
    // Goes over all the other tabs rather than a remembered previous one, so the result does not
    // depend on which tabs were showing before.
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (i == selected) {
            continue;
        }
        styleTabButton(buttonAt(i), NonSelectedColor, NonFontSize);
        if (engine::ScreenGroup* tab = Tabs[i].get()) {
            tab->hide();
        }
    }
    if (engine::Animator* credits = AnimationToPlay.get()) {
        // An empty handle for the chosen tab counts as not being the credits tab, so the roll is
        // frozen.
        const bool rolling = shown && shown->object().name().find(kCreditsTab) != std::string::npos;
        credits->speed = rolling ? 1.0f : 0.0f;
        if (rolling) {
            // Sends the roll back to its start, also when the credits tab is chosen while already
            // showing.
            credits->rebind();
        }
    }
    // The list would otherwise stay open over the newly chosen tab.
    ClickedCancel();
}

void SettingsManager::TogglePopUpGeneric(engine::ScreenGroup& CanvasToControl) {
    // A group caught partway, say at alpha 0.4, counts as hidden, so a press then shows it.
    if (CanvasToControl.alpha < 1.0f) {
        CanvasToControl.show();
    } else {
        CanvasToControl.hide();
    }
}

// Does not ask whether the list is open: update() tests that before calling, TabController() does
// not.
void SettingsManager::ClickedCancel() {
    if (engine::Dropdown* list = LanguageList.get()) {
        list->hide();
    }
}

void SettingsManager::OpenUrl(int32_t popup) {
    // Logged before the page is opened, so the event records the request even when opening fails.
    AnalyticsEvents::StorePageOpened.log(services().analytics,
                                         popup != 0 ? "Popup Screen" : "Settings Screen");
    if (!engine::Application::openUrl(GEMSORT_STORE_URL)) {
        services().log.line(std::string("Could not open the store page ") + GEMSORT_STORE_URL);
    }
}

void SettingsManager::QuitApplication() {
    services().app.quit();
}

// The screen lives in its own prefab, which cannot name the scene's shell
// or menu manager; they are found by their well-known name and tag.
void SettingsManager::StartTutorial() {
    engine::Object* shell = world().findByName(Names::kCommonUtils);
    // A missing shell and a shell without the component both end in the log line, and the tutorial
    // is not started.
    if (CommonUtils* utils = shell ? shell->getComponent<CommonUtils>() : nullptr) {
        utils->LoadTutorial(Scenes::kTutorial);
    } else {
        services().log.line("SettingsManager: no CommonUtils to start the tutorial");
    }
}

// Only passes the request on; without a menu manager in the world nothing is cleared.
void SettingsManager::ResetProgress() {
    if (MainMenuManager* menu = MainMenuManager::of(world())) {
        menu->ClearPrefs();
    } else {
        services().log.line("SettingsManager: no menu manager to reset");
    }
}

} // namespace gemsort
