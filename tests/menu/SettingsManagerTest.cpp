/*
 * Drives the settings screen through its operations, sliders and toggles, then compares the
 * results in the widgets, the mixer's levels and the stored preferences. The sliders and toggles
 * share one index order: 0 master, 1 effects, 2 music, 3 voice-over, with the interface slider at
 * 4. Tests on Settings start with the screen already built, while StoredLevels must put its
 * preferences in place first and so calls build() in its test body. The later tests cover the
 * tabs, the credits roll, the language list, popups, quitting and the store page, which is checked
 * through a script placed on PATH.
 */
#include "menu/SettingsFixture.h"

#include "menu/SettingsSliderStep.h"
#include "platform/ui/InputRouter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace settingstest {
namespace {

namespace PrefKeys = gemsort::PrefKeys;

// Builds the screen before the test body runs, so a test here sees the state after the start. A
// test that needs something in place earlier derives from SettingsScreen and overrides prepare().
class Settings : public SettingsScreen {
protected:
    void SetUp() override { build(); }
};

// The mute rule, through the master toggle: each channel flips by its own
// level, -51 counting as heard.
struct MasterCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // characters GoogleTest accepts there.
    const char* name;
    // Master, effects, music, voice-over before the toggle.
    std::array<float, 4> before;
    // After the first and the second toggle.
    std::array<float, 4> once;
    // Need not equal the starting levels, because a toggle writes one of the two ends: -20 goes to
    // -80 and then to 0, not back to -20.
    std::array<float, 4> twice;
};

class MasterToggle : public Settings, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterToggle, FlipsEveryChannelByItsOwnLevel) {
    // In the order of the arrays in MasterCase, since one index reads both.
    static constexpr std::array<const char*, 4> kParameters{"MasterVolume", "SFXVolume", "MusicVolume",
                                                            "VOVolume"};
    const MasterCase& c = GetParam();
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        mixer().setLevel(kParameters[i], c.before[i]);
    }
    // Starts level with the effects, whose expected value it shares below.
    mixer().setLevel("UIAudio", c.before[1]);
    settings->ToggleMainAudio();
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        EXPECT_EQ(level(kParameters[i]), c.once[i]) << kParameters[i];
    }
    EXPECT_EQ(level("UIAudio"), c.once[1]) << "the interface follows the effects";
    settings->ToggleMainAudio();
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        EXPECT_EQ(level(kParameters[i]), c.twice[i]) << kParameters[i];
    }
    // Toggles change the mixer alone; it is the slider operations, tested below, that write
    // preferences.
    EXPECT_FALSE(PrefKeys::MasterVolume.isPresent(services.prefs)) << "a toggle stores nothing";
}

// The rows sit on both sides of the threshold: -51 is heard and drops to -80, while -52 is muted
// and rises to 0. The last row mixes the two, so a single decision taken from the master level
// would fail it: the music goes from -80 up to 0 while the other channels go down to -80.
INSTANTIATE_TEST_SUITE_P(
    Levels, MasterToggle,
    ::testing::Values(MasterCase{"Lowered", {-20, 0, 0, 0}, {-80, -80, -80, -80}, {0, 0, 0, 0}},
                      MasterCase{"AtTheThreshold", {-51, -51, -51, -51}, {-80, -80, -80, -80}, {0, 0, 0, 0}},
                      MasterCase{"JustBelowIt", {-52, -60, -79, -80}, {0, 0, 0, 0}, {-80, -80, -80, -80}},
                      MasterCase{
                          "MusicMutedEffectsHeard", {0, -10, -80, 0}, {-80, -80, 0, -80}, {0, 0, -80, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, MinAndMaxVolumeAreWhatTheTogglesUse) {
    // The lower end has to stay below -51 for a second toggle to see the channel as muted. Here
    // -30 is heard and goes to -70, and -70 is muted and goes to -6.
    settings->MinVolume = -70;
    settings->MaxVolume = -6;
    mixer().setLevel("MusicVolume", -30);
    settings->ToggleMusicAudio();
    EXPECT_EQ(level("MusicVolume"), -70);
    settings->ToggleMusicAudio();
    EXPECT_EQ(level("MusicVolume"), -6);
}

// The link between the two runs one way: the effects carry the interface along under the master
// toggle, but the interface's own toggle must not reach back.
TEST_F(Settings, TheInterfaceToggleLeavesTheEffectsAlone) {
    mixer().setLevel("SFXVolume", -10);
    mixer().setLevel("UIAudio", -10);
    settings->ToggleUIAudio();
    EXPECT_EQ(level("UIAudio"), -80);
    EXPECT_EQ(level("SFXVolume"), -10);
}

// Each slider operation sets its parameters and stores the level; the
// effects also set the interface level but store only their own.
struct SliderCase {
    // As a scene binds it.
    const char* operation;
    std::vector<const char*> parameters;
    std::vector<const char*> stored;
    // Keys the operation must leave absent, either another channel's or one whose parameter it
    // does set, as with UIAudio under SliderSFXAudio.
    std::vector<const char*> notStored;
};

class SliderOperation : public Settings, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderOperation, SetsItsParametersAndStoresItsOwnKey) {
    const SliderCase& c = GetParam();
    // Called by name with a float argument, the way a scene's binding does it, so renaming an
    // operation fails here. The assertion ends the test early because the checks below mean
    // nothing if the call was refused.
    ASSERT_TRUE(settings->invokeOperation(c.operation, engine::Argument{-30.0f}));
    for (const char* parameter : c.parameters) {
        EXPECT_EQ(level(parameter), -30) << parameter;
    }
    for (const char* key : c.stored) {
        // The fallback of 99 is no level a slider reaches, so a missing key cannot pass for a
        // stored -30.
        EXPECT_EQ(gemsort::FloatPref{key}.get(services.prefs, 99), -30) << key;
    }
    for (const char* key : c.notStored) {
        EXPECT_FALSE(gemsort::FloatPref{key}.isPresent(services.prefs)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, SliderOperation,
    ::testing::Values(SliderCase{"SliderMainAudio", {"MasterVolume"}, {"MasterVolume"}, {"SFXVolume"}},
                      SliderCase{"SliderSFXAudio", {"SFXVolume", "UIAudio"}, {"SFXVolume"}, {"UIAudio"}},
                      SliderCase{"SliderMusicAudio", {"MusicVolume"}, {"MusicVolume"}, {"VOVolume"}},
                      SliderCase{"SliderVOAudio", {"VOVolume"}, {"VOVolume"}, {"MusicVolume"}},
                      SliderCase{"SliderUIAudio", {"UIAudio"}, {"UIAudio"}, {"SFXVolume"}}));

// At exactly -51 the link turns the toggle on, although the mute rule above still counts -51 as
// heard. The two comparisons differ at that one value and cannot be merged; -50 turns the toggle
// off again.
TEST_F(Settings, ALinkedSliderAtMinus51TurnsItsToggleOnWithoutAnEcho) {
    engine::Slider* music = sliders[2];
    engine::Toggle* mute = toggles[2];
    music->setValue(-51);
    EXPECT_TRUE(mute->isOn());
    EXPECT_EQ(music->value(), -51) << "the toggle's own change must not move the slider";
    EXPECT_EQ(level("MusicVolume"), -51);
    music->setValue(-50);
    EXPECT_FALSE(mute->isOn());
    EXPECT_EQ(music->value(), -50);
    // Check has to be false on both objects once a change has settled, whichever side began it.
    EXPECT_FALSE(music->object().getComponent<gemsort::ToggleSliderController>()->Check);
    EXPECT_FALSE(mute->object().getComponent<gemsort::ToggleSliderController>()->Check);
}

// The toggle does not remember where the slider stood: from -20, on gives -80 and off gives 0.
// Unlike ToggleMainAudio, this path also leaves the level stored.
TEST_F(Settings, ALinkedToggleMovesItsSliderToTheEndsWithoutAnEcho) {
    engine::Slider* voice = sliders[3];
    engine::Toggle* mute = toggles[3];
    voice->setValue(-20);
    mute->setIsOn(true);
    EXPECT_EQ(voice->value(), -80);
    EXPECT_TRUE(mute->isOn()) << "the slider's change must not turn the toggle back";
    EXPECT_EQ(level("VOVolume"), -80);
    EXPECT_EQ(PrefKeys::VOVolume.get(services.prefs), -80);
    mute->setIsOn(false);
    EXPECT_EQ(voice->value(), 0);
    EXPECT_EQ(level("VOVolume"), 0);
}

TEST_F(Settings, ASliderWhoseRangeEndsHigherHoldsItsLowestValue) {
    engine::Slider* effects = sliders[1];
    // The toggle asks for -80, which the slider limits to -60, and the mixer must get the limited
    // value rather than the one asked for.
    effects->setRange(-60, 0);
    toggles[1]->setIsOn(true);
    EXPECT_EQ(effects->value(), -60);
    EXPECT_EQ(level("SFXVolume"), -60);
}

// Enter on a selected volume slider turns it down a step, through its own
// change event (so the mixer follows), and from the bottom back to the top.
TEST_F(Settings, EnterStepsASelectedSliderDownAndWrapsToTheTop) {
    engine::Slider* music = sliders[2];
    music->object().addComponent<gemsort::SettingsSliderStep>()->Step = 30;
    // Apart from the other controls, where a tap could reach it, as the
    // keys need.
    music->object().rect().anchorMin = {0.1f, 0.1f};
    music->object().rect().anchorMax = {0.1f, 0.1f};
    music->object().rect().sizeDelta = {560, 64};
    auto& input = engine::InputRouter::of(world);
    input.setSelected(&music->object());
    // Down and up together make one complete press, so the next call is a new press and not a held
    // key. The frame then lets the world catch up before the values are read.
    const auto press = [&] {
        input.keyDown(engine::Key::Enter);
        input.keyUp(engine::Key::Enter);
        world.step(kFrame);
    };
    // From 0 in steps of 30: -30, -60, then -90 held at the bottom of -80, and from -80 the next
    // press wraps to 0.
    const std::vector<float> expected{-30, -60, -80, 0};
    for (const float value : expected) {
        press();
        EXPECT_EQ(music->value(), value);
        EXPECT_EQ(level("MusicVolume"), value);
    }
    // The slider stands at 0 here, so a key that still got through would show as -30.
    music->setInteractable(false);
    press();
    EXPECT_EQ(music->value(), 0) << "a slider that takes no input takes no key either";
}

// Neither a slider nor a toggle is attached, so both directions have to return without using one.
// The -51 is a value that would turn a linked toggle on.
TEST_F(Settings, AnUnboundLinkDoesNothing) {
    gemsort::ToggleSliderController lone;
    lone.UpdateSlider(true);
    lone.UpdateToggle(-51);
    EXPECT_FALSE(lone.Check);
}

TEST_F(Settings, StartShowsTheVersionAndFreezesTheCredits) {
    EXPECT_EQ(version->text, GEMSORT_VERSION);
    EXPECT_EQ(credits->speed, 0.0f);
}

// The stored slider levels come back as the screen starts, and through the
// sliders' events reach the mixer and the toggles.
class StoredLevels : public SettingsScreen {
protected:
    void prepare() override {
        PrefKeys::MasterVolume.set(services.prefs, -12);
        PrefKeys::SFXVolume.set(services.prefs, -30);
        // The highest level that still turns the linked toggle on.
        PrefKeys::MusicVolume.set(services.prefs, -51);
        PrefKeys::UIAudio.set(services.prefs, -40);
        // Set without an event, so that it reaches neither the mixer nor the preferences. With -40
        // stored, -5 on the slider and -30 from the effects, the test can tell which source a
        // value came from. The voice-over gets no key on purpose.
        sliders[4]->setValueWithoutNotify(-5);
    }
};

TEST_F(StoredLevels, ReachTheSlidersTheMixerAndTheToggles) {
    build();
    EXPECT_EQ(sliders[0]->value(), -12);
    EXPECT_EQ(level("MasterVolume"), -12);
    EXPECT_EQ(sliders[1]->value(), -30);
    EXPECT_EQ(level("SFXVolume"), -30);
    EXPECT_EQ(level("UIAudio"), -30) << "the effects' slider sets the interface level";
    EXPECT_EQ(sliders[2]->value(), -51);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(level("MusicVolume"), -51);
    EXPECT_EQ(sliders[3]->value(), 0) << "no key: the slider keeps its scene value";
    EXPECT_EQ(level("VOVolume"), 0) << "no key: the mixer keeps its own level";
    EXPECT_EQ(sliders[4]->value(), -5) << "the interface level is stored but never read back";
}

TEST_F(Settings, TabControllerShowsExactlyOneTabAndMarksItsButton) {
    settings->SelectedColor = {1, 0, 0, 1};
    settings->NonSelectedColor = {0, 0, 1, 1};
    settings->FontSize = 44;
    settings->NonFontSize = 36;
    // Going through all three choices in turn also checks that the tab chosen before is hidden
    // again.
    for (int chosen = 0; chosen < 3; ++chosen) {
        settings->TabController(chosen);
        for (int i = 0; i < 3; ++i) {
            const auto& tab = *settings->Tabs[static_cast<std::size_t>(i)];
            const auto* label = settings->Buttons[static_cast<std::size_t>(i)]
                                    ->object()
                                    .getComponentInChildren<engine::Text>();
            EXPECT_EQ(tab.alpha, i == chosen ? 1.0f : 0.0f) << "tab " << i << " after choosing " << chosen;
            EXPECT_EQ(tab.interactable, i == chosen);
            EXPECT_EQ(tab.blocksInput, i == chosen);
            EXPECT_EQ(label->fontSize, i == chosen ? 44.0f : 36.0f);
            EXPECT_EQ(label->color.r, i == chosen ? 1.0f : 0.0f);
        }
    }
}

TEST_F(Settings, TheCreditsRollRunsOnlyOnItsTabAndRestartsEachTimeItIsChosen) {
    settings->TabController(2);
    EXPECT_EQ(credits->speed, 1.0f);
    stepSeconds(2.5);
    EXPECT_EQ(credits->currentState(), "Page2");
    settings->TabController(2);
    // Read with no frame in between, so the restart has to take effect within the call itself.
    EXPECT_EQ(credits->currentState(), "Page1") << "chosen again, it starts over";
    stepSeconds(2.5);
    EXPECT_EQ(credits->currentState(), "Page2");
    settings->TabController(0);
    EXPECT_EQ(credits->speed, 0.0f);
    // Twice the time that took the roll from Page1 to Page2, so a roll still running would have
    // had time to move on.
    stepSeconds(5);
    EXPECT_EQ(credits->currentState(), "Page2") << "frozen while another tab shows";
    settings->TabController(2);
    EXPECT_EQ(credits->currentState(), "Page1");
    EXPECT_EQ(credits->speed, 1.0f);
}

TEST_F(Settings, ChoosingATabClosesTheLanguageList) {
    list->show();
    // Makes sure the screen itself sees the list as open; otherwise the check after the tab change
    // could pass without anything being closed.
    ASSERT_TRUE(settings->languageListOpen());
    settings->TabController(1);
    EXPECT_FALSE(list->isExpanded());
}

TEST_F(Settings, TheListClosesInTheFirstFrameTheScreenIsBelowFullAlpha) {
    list->show();
    world.step(kFrame);
    EXPECT_TRUE(list->isExpanded()) << "open while the screen is fully shown";
    // Just under full, as in the first frame of a fade, so the list cannot linger until the screen
    // is gone.
    screen->alpha = 0.99f;
    world.step(kFrame);
    EXPECT_FALSE(list->isExpanded());
}

TEST_F(Settings, TogglePopUpGenericShowsAnythingNotFullyShownAndHidesTheRest) {
    auto* popup = world.createObject("Popup")->addComponent<engine::ScreenGroup>();
    // Half faded counts as not shown, so the first call completes the popup to 1 and the second,
    // finding it at 1, hides it. Alpha and both input flags have to change together.
    popup->alpha = 0.5f;
    popup->interactable = false;
    settings->TogglePopUpGeneric(*popup);
    EXPECT_EQ(popup->alpha, 1.0f);
    EXPECT_TRUE(popup->interactable);
    EXPECT_TRUE(popup->blocksInput);
    settings->TogglePopUpGeneric(*popup);
    EXPECT_EQ(popup->alpha, 0.0f);
    EXPECT_FALSE(popup->interactable);
    EXPECT_FALSE(popup->blocksInput);
}

TEST_F(Settings, QuitApplicationAsksTheLoopToStop) {
    settings->QuitApplication();
    EXPECT_TRUE(services.app.quitRequested());
}

// The store page goes to the system's opener, a stand-in here that writes
// down the address it was given; the event says where it was opened from.
class StorePage : public Settings, public ::testing::WithParamInterface<std::pair<int, const char*>> {
protected:
    void SetUp() override {
        Settings::SetUp();
        const std::filesystem::path opener = folder.path() / "bin" / "xdg-open";
        std::filesystem::create_directories(opener.parent_path());
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run. Using '%s' keeps percent signs in the address from
        // being read as a format.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened.string() << "\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        if (const char* path = std::getenv("PATH")) {
            // Copied because the setenv below may invalidate the pointer getenv returned.
            savedPath = path;
        }
        // Replaces the whole search path instead of adding to it, so the system's real opener
        // cannot be found and no browser starts.
        setenv("PATH", opener.parent_path().c_str(), 1);
    }
    // The environment belongs to the whole process, so tests run afterwards would otherwise
    // inherit the replaced path.
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // Can use folder here because base class members are initialised first.
    std::filesystem::path opened = folder.path() / "opened.txt";
    std::string savedPath;
};

TEST_P(StorePage, IsOpenedWithTheBuildsAddressAndLogged) {
    settings->OpenUrl(GetParam().first);
    // Read straight after the call, so the opener must have finished writing by the time OpenUrl
    // returns.
    std::ifstream in(opened);
    std::string address;
    std::getline(in, address);
    EXPECT_EQ(address, GEMSORT_STORE_URL);
    const auto logged = events();
    // Exactly one event, asserted so that logged[0] below exists.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["event"], "Rate_us");
    EXPECT_EQ(logged[0]["parameter"], "RateUs_Clicked");
    EXPECT_EQ(logged[0]["value"], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(From, StorePage,
                         ::testing::Values(std::pair<int, const char*>{1, "Popup Screen"},
                                           std::pair<int, const char*>{0, "Settings Screen"}));

} // namespace
} // namespace settingstest
