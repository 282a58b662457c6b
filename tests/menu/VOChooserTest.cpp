/*
 * Checks how the voice-over choice travels between the stored preference, the picker's two buttons
 * and the marks on them. A shared fixture builds the small menu, and each test calls its start()
 * only after storing any preference the picker should find. From then on a test either looks at
 * the result of startup or calls the picker directly, comparing what is stored, which button can
 * be pressed, which mark is on and what was logged.
 */
#include "menu/SettingsFixture.h"

#include "menu/VOChooser.h"

namespace settingstest {
namespace {

namespace PrefKeys = gemsort::PrefKeys;
using gemsort::VOChooser;

// The voice-over picker's two buttons as the scene has them (both usable),
// on an object that starts in the next frame.
class VoicePicker : public SettingsScreen {
protected:
    // The holder stays inactive until the picker's buttons and marks are assigned, so the
    // component first becomes active with its fields filled in. The single step then gives it the
    // frame in which it starts; without it the tests would look at a picker that had not started
    // yet.
    void start() {
        engine::Object* holder = world.createObject("Voices");
        holder->setActive(false);
        english = world.createObject("English", holder)->addComponent<engine::Button>();
        kannada = world.createObject("Kannada", holder)->addComponent<engine::Button>();
        picker = holder->addComponent<VOChooser>();
        picker->English = english;
        picker->Kannada = kannada;
        englishMark = world.createObject("Chosen", &english->object());
        kannadaMark = world.createObject("Chosen", &kannada->object());
        picker->EnglishChosen = englishMark->handle();
        picker->KannadaChosen = kannadaMark->handle();
        holder->setActive(true);
        world.step(kFrame);
    }

    engine::Button* english = nullptr;
    engine::Button* kannada = nullptr;
    VOChooser* picker = nullptr;
    engine::Object* englishMark = nullptr;
    engine::Object* kannadaMark = nullptr;
};

TEST_F(VoicePicker, AFreshInstallStoresKannadaAndLeavesTheButtonsAlone) {
    start();
    // Presence is checked first, so a value that get() might give for a missing key cannot pass
    // for a stored one.
    EXPECT_EQ(PrefKeys::VOSelected.isPresent(services.prefs) ? PrefKeys::VOSelected.get(services.prefs)
                                                             : "absent",
              "Kannada");
    EXPECT_TRUE(english->interactable);
    EXPECT_TRUE(kannada->interactable);
}

// A stored choice is shown by its button, not usable; a value naming
// neither language leaves the buttons as they are.
struct StoredVoice {
    const char* stored;
    const char* kept;
    bool englishUsable;
    bool kannadaUsable;
};

class StoredVoicePicker : public VoicePicker, public ::testing::WithParamInterface<StoredVoice> {};

TEST_P(StoredVoicePicker, ShowsTheStoredChoice) {
    PrefKeys::VOSelected.set(services.prefs, GetParam().stored);
    start();
    EXPECT_EQ(PrefKeys::VOSelected.get(services.prefs), GetParam().kept);
    EXPECT_EQ(english->interactable, GetParam().englishUsable);
    EXPECT_EQ(kannada->interactable, GetParam().kannadaUsable);
}

// "Old English" ends up stored and shown as "English", while "Tamil" survives startup unchanged
// with both buttons usable.
INSTANTIATE_TEST_SUITE_P(Values, StoredVoicePicker,
                         ::testing::Values(StoredVoice{"English", "English", false, true},
                                           StoredVoice{"Kannada", "Kannada", true, false},
                                           StoredVoice{"Old English", "English", false, true},
                                           StoredVoice{"Tamil", "Tamil", true, true}));

TEST_F(VoicePicker, ChoosingEnglishStoresLogsAndShowsIt) {
    start();
    picker->SetVOLang("English");
    EXPECT_EQ(PrefKeys::VOSelected.get(services.prefs), "English");
    EXPECT_FALSE(english->interactable);
    EXPECT_TRUE(kannada->interactable);
    EXPECT_TRUE(englishMark->activeSelf()) << "the chosen voice carries its mark";
    EXPECT_FALSE(kannadaMark->activeSelf());
    // Read before the second choice, so startup and the first choice together must have logged
    // exactly one event.
    const auto logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["event"], "VoiceOver");
    EXPECT_EQ(logged[0]["parameter"], "SelectedVoice");
    EXPECT_EQ(logged[0]["value"], "English");
    picker->SetVOLang("Kannada");
    EXPECT_TRUE(english->interactable);
    EXPECT_FALSE(kannada->interactable);
    EXPECT_FALSE(englishMark->activeSelf());
    EXPECT_TRUE(kannadaMark->activeSelf());
}

// A fresh install also ends with Kannada stored but leaves both buttons usable; a reset has to
// update the buttons as well.
TEST_F(VoicePicker, TheResetGoesBackToKannada) {
    PrefKeys::VOSelected.set(services.prefs, "English");
    start();
    picker->ResetLang();
    EXPECT_EQ(PrefKeys::VOSelected.get(services.prefs), "Kannada");
    EXPECT_FALSE(kannada->interactable);
    EXPECT_TRUE(english->interactable);
}

} // namespace
} // namespace settingstest
