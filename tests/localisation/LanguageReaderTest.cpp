/*
 * Follows the language reader from waking to later changes of language. Inside makeManager() it
 * takes the stored language, or stores the scene's if there is none, and reads the file into a
 * table with the separator and fonts of that language. Afterwards a new value in Language is
 * picked up by the next frame, which stores it, reads it and asks for the menu, loaded one frame
 * later. Preferences and files a test wants the reader to wake on must therefore exist before
 * makeManager().
 */
#include "LanguageFixture.h"

#include "base/PrefKeys.h"
#include "localisation/LanguageReader.h"
#include "platform/core/Argument.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

namespace {

using gemsort::LanguageReader;
using gemsort::PrefKeys::language;
using localisationtest::LanguageTest;
using localisationtest::makeManager;

class LanguageReaderTest : public LanguageTest {
protected:
    // The files differ on purpose: German lacks 294, and Hindi separates with two stars. Its 294
    // line has a single star and so yields no entry, while 295 keeps the lone star inside its
    // text.
    LanguageReaderTest() {
        folder.write("English", "241*Hosapete\n294*Tap\n");
        folder.write("German", "241*Hosapete auf Deutsch\n");
        folder.write("Hindi", "241**होसपेटे\n294*skipped\n295**a*b\n");
    }

    // Joins the three selected fonts, so one comparison shows that all of them come from the same
    // slot.
    static std::string fonts(const LanguageReader& reader) {
        return reader.SelectedFontNormal.name() + ", " + reader.SelectedFontTitle.name() + ", " +
               reader.SelectedFontSubtitle.name();
    }
};

TEST_F(LanguageReaderTest, AFreshInstallStoresTheSceneLanguageAndReadsItBeforeAnythingStarts) {
    LanguageReader* reader = makeManager(world, "English");
    EXPECT_EQ(language.get(services.prefs), "English");
    EXPECT_EQ(reader->Language, "English");
    EXPECT_EQ(reader->LanguageLoaded, "English");
    // No frame has been stepped: the whole read happened while the object was instantiated, so
    // texts that start later find the table ready.
    ASSERT_TRUE(reader->readFinished);
    ASSERT_TRUE(reader->csvFile);
    EXPECT_EQ(reader->csvFile->name, "English");
    EXPECT_EQ(reader->LanguageSelected, (gemsort::LanguageTable{{"241", "Hosapete"}, {"294", "Tap"}}));
    EXPECT_EQ(fonts(*reader), "Normal 0, Title 0, SubTitle 0");
}

TEST_F(LanguageReaderTest, TheStoredLanguageWinsOverTheSceneValue) {
    language.set(services.prefs, "German");
    LanguageReader* reader = makeManager(world, "English");
    EXPECT_EQ(reader->Language, "German");
    EXPECT_EQ(reader->LanguageSelected.at("241"), "Hosapete auf Deutsch");
    EXPECT_EQ(fonts(*reader), "Normal 1, Title 1, SubTitle 1");
    world.step(kFrame);
    world.step(kFrame);
    // A language found in the store on waking is not a change, so it does not bring the menu back.
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(LanguageReaderTest, AChangeToHindiIsStoredAndReadWithinTheFrameThenTheMenuReloads) {
    LanguageReader* reader = makeManager(world, "English");
    world.step(kFrame);
    reader->Language = "Hindi";
    world.step(kFrame);

    EXPECT_EQ(language.get(services.prefs), "Hindi");
    EXPECT_EQ(reader->LanguageLoaded, "Hindi");
    EXPECT_TRUE(reader->readFinished);
    // Hindi alone among the files here needs "**". Split at a single star, "295**a*b" could not
    // give "a*b" as its text.
    EXPECT_EQ(reader->fieldSeperator, std::vector<std::string>{"**"});
    EXPECT_EQ(reader->LanguageSelected, (gemsort::LanguageTable{{"241", "होसपेटे"}, {"295", "a*b"}}));
    EXPECT_EQ(fonts(*reader), "Normal 5, Title 5, SubTitle 5");
    EXPECT_EQ(menuLoads, 0) << "the menu loads asynchronously, after this frame";

    world.step(kFrame);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
    // makeManager() keeps the object across loads, which is why the pointer taken before the
    // reload can still be used here.
    ASSERT_EQ(LanguageReader::onManagerObject(world), reader) << "the reader outlives the reload";
    // Further frames show that the change is dealt with once and does not load the menu again.
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(LanguageReaderTest, LeavingHindiGoesBackToTheSingleStar) {
    language.set(services.prefs, "Hindi");
    LanguageReader* reader = makeManager(world, "English");
    reader->UpdateLanguage("English");
    world.step(kFrame);
    // The separator is replaced, not added to. With "**" still in force the line "241*Hosapete"
    // would not split and the lookup below would throw.
    EXPECT_EQ(reader->fieldSeperator, std::vector<std::string>{"*"});
    EXPECT_EQ(reader->LanguageSelected.at("241"), "Hosapete");
    EXPECT_EQ(fonts(*reader), "Normal 0, Title 0, SubTitle 0");
}

TEST_F(LanguageReaderTest, SettingTheLanguageItAlreadyHasDoesNothing) {
    LanguageReader* reader = makeManager(world, "English");
    world.step(kFrame);
    // Marks that show a store write or a second read.
    language.set(services.prefs, "untouched");
    reader->LanguageSelected["241"] = "not read again";

    // Calls the method by its name with a packed argument; true means the operation was found.
    EXPECT_TRUE(reader->invokeOperation("UpdateLanguage", engine::Argument{std::string("English")}));
    for (int i = 0; i < 3; ++i) {
        world.step(kFrame);
    }
    // The store now differs from the reader's language, yet nothing happens: the reader compares
    // Language with what it has loaded and does not look at the store again.
    EXPECT_EQ(language.get(services.prefs), "untouched");
    EXPECT_EQ(reader->LanguageSelected.at("241"), "not read again");
    EXPECT_EQ(menuLoads, 0);
}

// The call only assigns the field. Until the next frame, LanguageLoaded and the store still hold
// the old language, so code that needs the new table has to wait for that frame.
TEST_F(LanguageReaderTest, UpdateLanguageOnlySetsTheLanguage) {
    LanguageReader* reader = makeManager(world, "English");
    reader->UpdateLanguage("German");
    EXPECT_EQ(reader->Language, "German");
    EXPECT_EQ(reader->LanguageLoaded, "English");
    EXPECT_EQ(language.get(services.prefs), "English");
    world.step(kFrame);
    EXPECT_EQ(reader->LanguageSelected.at("241"), "Hosapete auf Deutsch");
}

TEST_F(LanguageReaderTest, AMissingFileLeavesTheReaderWithoutATable) {
    LanguageReader* reader = makeManager(world, "English");
    world.step(kFrame);
    reader->Language = "Klingon";
    world.step(kFrame);
    EXPECT_EQ(language.get(services.prefs), "Klingon");
    // LanguageLoaded takes the new name although no file was found, so it does not tell whether a
    // table is there; readFinished does. The name is stored and the menu reloaded as for any other
    // change.
    EXPECT_EQ(reader->LanguageLoaded, "Klingon");
    EXPECT_FALSE(reader->readFinished);
    EXPECT_FALSE(reader->csvFile);
    world.step(kFrame);
    EXPECT_EQ(menuLoads, 1);

    // Back to a language that has a file: the table is ready again.
    reader->Language = "German";
    world.step(kFrame);
    EXPECT_TRUE(reader->readFinished);
    EXPECT_EQ(reader->LanguageSelected.at("241"), "Hosapete auf Deutsch");
}

TEST_F(LanguageReaderTest, AStoredLanguageWithoutAFileNeverBecomesReady) {
    language.set(services.prefs, "Klingon");
    LanguageReader* reader = makeManager(world, "English");
    // Several frames show that the reader neither becomes ready later nor loads the menu.
    for (int i = 0; i < 5; ++i) {
        world.step(kFrame);
    }
    EXPECT_FALSE(reader->readFinished);
    EXPECT_TRUE(reader->LanguageSelected.empty());
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(LanguageReaderTest, NamesWithSpacesAndParenthesesAreFileNamesAsTheyStand) {
    // The name is used unchanged with ".txt" added, so the file must match it to the letter. Its
    // fonts come from slot 1, the same as German's.
    folder.write("Portuguese (EU)", "241*Hosapete em português\n");
    language.set(services.prefs, "Portuguese (EU)");
    LanguageReader* reader = makeManager(world, "English");
    ASSERT_TRUE(reader->readFinished);
    EXPECT_EQ(reader->LanguageSelected.at("241"), "Hosapete em português");
    EXPECT_EQ(fonts(*reader), "Normal 1, Title 1, SubTitle 1");
}

TEST_F(LanguageReaderTest, ANameThatWouldLeaveTheLanguageFolderReadsNothing) {
    // This puts a real file at Resources/Secret.txt, one level above the language folder. The
    // empty table below is thus due to the name being refused, not to the file being absent.
    folder.write("../Secret", "241*outside\n");
    // The read happens inside makeManager(), so capture has to begin before it.
    services.log.startCapture();
    language.set(services.prefs, "../Secret");
    LanguageReader* reader = makeManager(world, "English");
    const auto lines = services.log.stopCapture();
    EXPECT_FALSE(lines.empty()) << "the refused path is logged";
    EXPECT_FALSE(reader->readFinished);
    EXPECT_TRUE(reader->LanguageSelected.empty());
}

TEST_F(LanguageReaderTest, AShortFontListLeavesThatFontUnset) {
    language.set(services.prefs, "Japanese");
    // Built by hand because makeManager() fills all three font lists. Japanese uses slot 11; the
    // title list is cut to slots 0 to 2 and the subtitle list stays empty, so just the normal font
    // can be found.
    auto prefab = engine::Object::createTemplate("SoundAndLanguageManager");
    prefab->setTag("music");
    auto* preset = prefab->addComponent<LanguageReader>();
    preset->FontsNormal = localisationtest::fontsFor("Normal");
    preset->FontsTitle = localisationtest::fontsFor("Title");
    preset->FontsTitle.resize(3);
    folder.write("Japanese", "241*ホサペテ\n");
    services.log.startCapture();
    auto* reader = world.instantiate(*prefab)->getComponent<LanguageReader>();
    const auto lines = services.log.stopCapture();
    EXPECT_TRUE(reader->readFinished);
    EXPECT_EQ(reader->SelectedFontNormal.name(), "Normal 11");
    EXPECT_TRUE(reader->SelectedFontTitle.empty());
    EXPECT_TRUE(reader->SelectedFontSubtitle.empty());
    // One line for each of the two fonts left unset. A missing font does not stop the table from
    // being read.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LanguageReaderTest, TextOrFallsBackForIdsTheTableLacks) {
    LanguageReader* reader = makeManager(world, "English");
    EXPECT_EQ(reader->textOr("241", "Text Not Found"), "Hosapete");
    // The caller's fallback comes back as given, so a missing id needs no check before the call.
    EXPECT_EQ(reader->textOr("999", "Text Not Found"), "Text Not Found");
}

} // namespace
