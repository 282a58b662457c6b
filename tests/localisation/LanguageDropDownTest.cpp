/*
 * Drives the language picker through a real world, preference store and analytics file, and checks
 * what a choice leaves behind. Each fixture test calls build(), may pick an entry with choose() or
 * call one of the picker's methods, and then looks at the result, often after stepping frames. The
 * picker hands a choice to the reader at once, while the reader acts on it in the next frame: it
 * stores the language, reads its file and brings the menu back. A language that stands for an
 * earlier session must therefore be stored before build(), where the reader wakes.
 */
#include "LanguageFixture.h"

#include "base/PrefKeys.h"
#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "support/AnalyticsLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gemsort::LanguageDropDown;
using localisationtest::LanguageFolder;
using localisationtest::makeManager;
namespace PrefKeys = gemsort::PrefKeys;

constexpr double kFrame = 1.0 / 60;

// A menu scene's language picker over the 21 languages, with the persistent
// manager object's reader, language files for three of them, and a menu
// scene that counts its loads. Analytics collect into the test's folder.
class LanguagePickerTest : public ::testing::Test {
protected:
    LanguagePickerTest() {
        folder.write("English", "422*Language\n");
        folder.write("Tamil", "422*மொழி\n");
        folder.write("Portuguese (BR)", "422*Idioma\n");
        world.registerScene("MainMenu", [this](engine::World&) { ++menuLoads; });
        services.log.setQuiet(true);
        // Capture starts before build(), so a test that counts log lines also sees those written
        // while the reader wakes and the picker starts.
        services.log.startCapture();
        services.analytics.setCollectionEnabled(true);
    }

    // The reader wakes on what is stored; the picker starts at the next frame.
    void build() {
        reader = makeManager(world, "English");
        engine::Object* popup = world.createObject("LanguagePopup");
        list = world.createObject("Picker", popup)->addComponent<engine::Dropdown>();
        list->options = gemsort::languageNames();
        caption = world.createObject("Caption", &list->object())->addComponent<engine::Text>();
        list->captionText = caption;
        confirm = world.createObject("Confirm", popup);
        picker = popup->addComponent<LanguageDropDown>();
        picker->LanguageDropdown = list;
        picker->ConfirmButton = confirm->handle();
        world.step(kFrame);
    }

    // Selects an entry by name through its index, so "English" gives 0. A name the list lacks
    // gives options.size(), which is 21 here and no entry of its own, so pass names from
    // languageNames().
    void choose(const std::string& language) {
        const auto& names = list->options;
        list->setValue(static_cast<int>(std::find(names.begin(), names.end(), language) - names.begin()));
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }

    std::vector<nlohmann::json> events() const { return analyticsLines(services.analytics.eventsFile()); }

    // The order of these members matters: services takes its paths from folder, and world refers
    // to services. Destruction runs the other way, so the folder is removed only after both users
    // of it are gone.
    LanguageFolder folder;
    engine::Services services{{.dataPath = folder.root(), .persistentPath = folder.root()}};
    engine::World world{services};
    int menuLoads = 0;
    // These stay null until build() has run. The world owns the objects behind them, so the
    // fixture never deletes them.
    gemsort::LanguageReader* reader = nullptr;
    engine::Dropdown* list = nullptr;
    engine::Text* caption = nullptr;
    engine::Object* confirm = nullptr;
    LanguageDropDown* picker = nullptr;
};

// Nothing is stored beforehand, so the scene language given to makeManager() is the one that ends
// up in the preferences, and the picker follows it to entry 0.
TEST_F(LanguagePickerTest, AFreshInstallStartsOnEnglish) {
    build();
    EXPECT_EQ(PrefKeys::language.get(services.prefs), "English");
    EXPECT_EQ(picker->LanguageLoaded, "English");
    EXPECT_EQ(list->value(), 0);
    EXPECT_EQ(caption->text, "English");
    EXPECT_EQ(picker->LanguageManager.get(), reader);
}

// The stored language picks its entry; the whole name has to be inside the
// entry, so neither Portuguese takes the other's place.
struct StoredCase {
    const char* stored;
    const char* entry;
};

class StoredLanguage : public LanguagePickerTest, public ::testing::WithParamInterface<StoredCase> {};

// The fixture writes no file for "Portuguese (EU)" or "Chinese (zh-Hant)", yet their entries are
// selected: the choice depends on the stored name, not on whether a table could be read.
TEST_P(StoredLanguage, SelectsItsOwnEntry) {
    PrefKeys::language.set(services.prefs, GetParam().stored);
    build();
    EXPECT_EQ(picker->chosenLanguage(), GetParam().entry);
    EXPECT_EQ(caption->text, GetParam().entry);
    EXPECT_FALSE(list->isExpanded());
}

INSTANTIATE_TEST_SUITE_P(Names, StoredLanguage,
                         ::testing::Values(StoredCase{"Portuguese (BR)", "Portuguese (BR)"},
                                           StoredCase{"Portuguese (EU)", "Portuguese (EU)"},
                                           StoredCase{"Chinese (zh-Hant)", "Chinese (zh-Hant)"},
                                           StoredCase{"Tamil", "Tamil"},
                                           // No entry holds it: one past the end,
                                           // which the list holds at its last.
                                           StoredCase{"Klingon", "Japanese"}));

TEST_F(LanguagePickerTest, ConfirmingWithoutAChangeLoadsTheMenuOnceAndTheReaderStaysPut) {
    build();
    picker->ConfirmSelectedLanguage();
    // The fallback of -1 is what an unwritten key returns, so reading 0 proves that confirming
    // wrote it.
    EXPECT_EQ(PrefKeys::LanguagePopup.get(services.prefs, -1), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "MainMenu");
    EXPECT_EQ(reader->Language, "English");
    // The reader sees no change here, so the one load comes from the confirmation itself. Three
    // frames leave room for a second load to show up if there were one.
    stepFrames(3);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(reader->LanguageLoaded, "English");
    const auto& lines = services.log.captured();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Language Changing"), 1);
    const auto logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["event"], "Language");
    EXPECT_EQ(logged[0]["parameter"], "Language_Selected_Popup");
    EXPECT_EQ(logged[0]["value"], "English");
}

TEST_F(LanguagePickerTest, ConfirmingTamilSwitchesTheReaderAndStoresIt) {
    build();
    choose("Tamil");
    picker->ConfirmSelectedLanguage();
    EXPECT_EQ(reader->Language, "Tamil");
    // Confirming has only set the reader's Language so far. This frame is where the reader stores
    // the name and reads the Tamil file.
    world.step(kFrame);
    EXPECT_EQ(PrefKeys::language.get(services.prefs), "Tamil");
    EXPECT_EQ(reader->LanguageLoaded, "Tamil");
    EXPECT_TRUE(reader->readFinished);
    EXPECT_EQ(reader->textOr("422", ""), "மொழி");
    EXPECT_EQ(PrefKeys::LanguagePopup.get(services.prefs, -1), 0) << "the popup is not shown again";
    stepFrames(2);
    // Confirming loads the menu even without a change, and a changed language makes the reader
    // load it too, so the test asks for at least one load instead of an exact count.
    EXPECT_GE(menuLoads, 1) << "the menu comes back in Tamil";
    EXPECT_EQ(events().at(0)["value"], "Tamil");
}

TEST_F(LanguagePickerTest, TheSettingsChoiceOfTheLanguageInForceStoresAndReloadsNothing) {
    PrefKeys::language.set(services.prefs, "Tamil");
    build();
    // Written after build(), so that a picker that treated this as a new choice would be caught
    // replacing it with "Settings".
    PrefKeys::curMenuScreen.set(services.prefs, "MainMenu");
    picker->DropDownControl();
    stepFrames(3);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "MainMenu");
    EXPECT_EQ(menuLoads, 0);
    // The selection is logged even though nothing changed, under a parameter name that differs
    // from the popup's.
    const auto logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["parameter"], "Language_Selected_SettingsScreen");
    EXPECT_EQ(logged[0]["value"], "Tamil");
}

TEST_F(LanguagePickerTest, ANewSettingsChoiceReopensTheMenuOnTheSettingsScreen) {
    build();
    choose("Portuguese (BR)");
    picker->DropDownControl();
    // The screen to reopen is already stored before any frame has run, so it is in place when the
    // reader's change loads the menu.
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "Settings");
    world.step(kFrame);
    EXPECT_EQ(PrefKeys::language.get(services.prefs), "Portuguese (BR)");
    stepFrames(2);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(LanguagePickerTest, TheConfirmControlHidesWhileTheListIsOpen) {
    build();
    // build() gives the dropdown no list template, so this test supplies one, inactive as a closed
    // list would have it, before opening the list.
    list->listTemplate = world.createObject("Template")->handle();
    list->listTemplate->setActive(false);
    EXPECT_TRUE(confirm->activeSelf());
    list->show();
    // The confirm control follows the list's state frame by frame, so both opening and hiding need
    // a step before it can be checked.
    world.step(kFrame);
    EXPECT_FALSE(confirm->activeSelf());
    picker->HideElement();
    world.step(kFrame);
    EXPECT_TRUE(confirm->activeSelf());
}

TEST_F(LanguagePickerTest, ResettingGoesBackToEnglishAndReloadsTheMenu) {
    PrefKeys::language.set(services.prefs, "Tamil");
    build();
    picker->ResetLang();
    // No frame has run yet: unlike a choice from the list, a reset writes the preference and the
    // picker's LanguageLoaded immediately. Only the menu load needs further frames.
    EXPECT_EQ(PrefKeys::language.get(services.prefs), "English");
    EXPECT_EQ(picker->LanguageLoaded, "English");
    stepFrames(2);
    EXPECT_EQ(menuLoads, 1);
}

TEST(LanguageOwnNames, EveryLanguageHasItsOwnDistinctName) {
    std::vector<std::string> seen;
    for (const std::string& language : gemsort::languageNames()) {
        const std::string own = gemsort::ownNameOf(language);
        EXPECT_FALSE(own.empty()) << language;
        // The names met so far are in seen, so a count of 0 means no earlier language shares this
        // one.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), own), 0) << own;
        seen.push_back(own);
    }
    EXPECT_EQ(gemsort::ownNameOf("Hindi"), "हिन्दी");
    EXPECT_EQ(gemsort::ownNameOf("Portuguese (EU)"), "Português (Portugal)");
    EXPECT_EQ(gemsort::ownNameOf("Klingon"), "Klingon") << "an unknown name shows as it is";
}

} // namespace
