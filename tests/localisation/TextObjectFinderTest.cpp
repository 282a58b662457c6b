/*
 * Tests how a finder component fills the interface text on its own object from the table and fonts
 * of the language manager. The fixture writes a one-line file for each known language; a test then
 * stores a language and makes the manager, adds a text with a finder, and steps the world one
 * frame so that the finder runs. The checks read the text, font, direction, alignment and style
 * left on the component. Other tests cover a manager, file, key or font that is absent, and the
 * ways to show a changed table or key later.
 */
#include "LanguageFixture.h"

#include "base/PrefKeys.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::FontStyle;
using engine::Text;
using engine::TextAlignment;
using gemsort::FontSelector;
using gemsort::LanguageReader;
using gemsort::TextObjectFinder;
using localisationtest::LanguageTest;

// Differs from every table text, so finding it after a frame proves that the finder has not
// written.
const std::string kSceneText = "scene text";

class TextObjectFinderTest : public LanguageTest {
protected:
    TextObjectFinderTest() {
        for (const std::string& name : gemsort::languageNames()) {
            // Each file uses the separator its language is read with: German gets "400*German
            // play", Hindi "400**Hindi play". The language name inside the text shows which file
            // was loaded.
            folder.write(name, "400" + gemsort::fieldSeparatorOf(name) + name + " play\n");
        }
    }

    // A bold, centred interface text carrying a finder, as scenes place them.
    TextObjectFinder* addText(const std::string& key, FontSelector role = FontSelector::Normal,
                              bool arabic = false) {
        engine::Object* object = world.createObject("Label");
        text = object->addComponent<Text>();
        // Text, style, alignment and font all start from known values, so a test can tell what the
        // finder changed from what it left alone.
        text->text = kSceneText;
        text->fontStyle = FontStyle::Bold;
        text->alignment = TextAlignment::Center;
        text->font = engine::Asset<engine::Font>("SceneFont", services.assets);
        auto* finder = object->addComponent<TextObjectFinder>();
        finder->Key = key;
        finder->TypeOfFont = role;
        finder->Arabic = arabic;
        return finder;
    }

    LanguageReader* managerIn(const std::string& name) {
        // The preference has to be stored before the manager is made. It decides the language over
        // the "English" passed below, as the German and Korean tests show.
        gemsort::PrefKeys::language.set(services.prefs, name);
        return localisationtest::makeManager(world, "English");
    }

    // The text of the latest addText call, and null until then. The component belongs to the
    // object made in the world, not to the fixture.
    Text* text = nullptr;
};

TEST_F(TextObjectFinderTest, ShowsTheTextOfItsKeyInTheNormalFontOnItsFirstFrame) {
    managerIn("German");
    TextObjectFinder* finder = addText("400");
    // Adding the finder alone changes nothing; the work happens in the frame stepped next.
    EXPECT_EQ(text->text, kSceneText);
    world.step(kFrame);
    EXPECT_EQ(finder->LanguageManager.get(), LanguageReader::onManagerObject(world));
    EXPECT_EQ(finder->tmpUGUIElement.get(), text);
    EXPECT_EQ(text->text, "German play");
    // The number in a font name is the font slot of the language, counted from 0; German takes
    // slot 1.
    EXPECT_EQ(text->font.name(), "Normal 1");
    EXPECT_FALSE(text->rightToLeft);
}

struct RoleCase {
    FontSelector role;
    const char* font;
};

void PrintTo(const RoleCase& c, std::ostream* out) {
    *out << c.font;
}

// The base fixture has no parameter of its own, so WithParamInterface adds one while keeping
// addText and managerIn.
class FontRoleTest : public TextObjectFinderTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(FontRoleTest, EachRoleTakesItsFontOfTheLanguageSlot) {
    managerIn("Korean");
    addText("400", GetParam().role);
    world.step(kFrame);
    EXPECT_EQ(text->font.name(), GetParam().font);
}

INSTANTIATE_TEST_SUITE_P(Roles, FontRoleTest,
                         ::testing::Values(RoleCase{FontSelector::Title, "Title 10"},
                                           RoleCase{FontSelector::SubTitle, "SubTitle 10"},
                                           RoleCase{FontSelector::Normal, "Normal 10"}));

struct ScriptCase {
    const char* language;
    bool arabicFlag;
    bool rightToLeft;
    TextAlignment alignment;
    FontStyle style;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.language << (c.arabicFlag ? " with Arabic set" : " with Arabic clear");
}

class ScriptRuleTest : public TextObjectFinderTest, public ::testing::WithParamInterface<ScriptCase> {};

// Direction follows the language alone. The Arabic flag moves the text to the top right only when
// the language also reads right to left: Hebrew with the flag is moved, Hindi with it stays
// centred. The four Indian languages lose the bold style, the others keep it.
TEST_P(ScriptRuleTest, DirectionAlignmentAndStyleFollowTheLanguage) {
    const ScriptCase& c = GetParam();
    managerIn(c.language);
    addText("400", FontSelector::Normal, c.arabicFlag);
    world.step(kFrame);
    EXPECT_EQ(text->text, std::string(c.language) + " play");
    EXPECT_EQ(text->rightToLeft, c.rightToLeft);
    EXPECT_EQ(text->alignment, c.alignment);
    EXPECT_EQ(text->fontStyle, c.style);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptRuleTest,
    ::testing::Values(ScriptCase{"Hebrew", true, true, TextAlignment::TopRight, FontStyle::Bold},
                      ScriptCase{"Hebrew", false, true, TextAlignment::Center, FontStyle::Bold},
                      ScriptCase{"Arabic", true, true, TextAlignment::TopRight, FontStyle::Bold},
                      ScriptCase{"Arabic", false, true, TextAlignment::Center, FontStyle::Bold},
                      ScriptCase{"Hindi", true, false, TextAlignment::Center, FontStyle::Normal},
                      ScriptCase{"Kannada", false, false, TextAlignment::Center, FontStyle::Normal},
                      ScriptCase{"Tamil", false, false, TextAlignment::Center, FontStyle::Normal},
                      ScriptCase{"Telugu", false, false, TextAlignment::Center, FontStyle::Normal},
                      ScriptCase{"English", true, false, TextAlignment::Center, FontStyle::Bold},
                      ScriptCase{"Japanese", true, false, TextAlignment::Center, FontStyle::Bold}));

// A single space replaces the scene text, so a missing key shows neither an empty string nor the
// placeholder.
TEST_F(TextObjectFinderTest, AKeyTheTableLacksShowsASpace) {
    managerIn("English");
    addText("999");
    world.step(kFrame);
    EXPECT_EQ(text->text, " ");
}

TEST_F(TextObjectFinderTest, WithoutAFileTheSceneTextStaysAndTheFinderKeepsWaiting) {
    // Klingon is not among the known languages, so the fixture wrote no file for it. Unknown names
    // are read with the single star, which is why the file written later uses one.
    managerIn("Klingon");
    addText("400");
    for (int i = 0; i < 10; ++i) {
        world.step(kFrame);
    }
    EXPECT_EQ(text->text, kSceneText);
    EXPECT_EQ(text->font.name(), "SceneFont");

    // The wait is still on: once a table is there, the text appears.
    folder.write("Klingon", "400*Klingon play\n");
    LanguageReader::onManagerObject(world)->GetFile();
    world.step(kFrame);
    EXPECT_EQ(text->text, "Klingon play");
}

TEST_F(TextObjectFinderTest, WithoutTheManagerObjectNothingChanges) {
    TextObjectFinder* finder = addText("400");
    world.step(kFrame);
    EXPECT_FALSE(finder->LanguageManager);
    EXPECT_EQ(text->text, kSceneText);
    EXPECT_EQ(finder->getValue("400"), " ");
}

TEST_F(TextObjectFinderTest, LanguagesWithoutFontsLeaveTheSceneFont) {
    gemsort::PrefKeys::language.set(services.prefs, "German");
    auto prefab = engine::Object::createTemplate("SoundAndLanguageManager");
    prefab->setTag("music");
    // This reader is given no fonts, unlike the one managerIn makes. The text must still arrive,
    // with only the font left as the scene set it.
    prefab->addComponent<LanguageReader>();
    services.log.startCapture();
    world.instantiate(*prefab);
    services.log.stopCapture();
    addText("400", FontSelector::Title);
    world.step(kFrame);
    EXPECT_EQ(text->text, "German play");
    EXPECT_EQ(text->font.name(), "SceneFont");
}

TEST_F(TextObjectFinderTest, SettingTestShowsTheCurrentTableNextFrame) {
    LanguageReader* reader = managerIn("English");
    TextObjectFinder* finder = addText("400");
    world.step(kFrame);
    reader->LanguageSelected["400"] = "changed";
    // Assigning the key again, even next to a changed table, does not trigger a refresh.
    finder->Key = "400";
    world.step(kFrame);
    EXPECT_EQ(text->text, "English play") << "a changed table alone is not shown";

    finder->test = true;
    world.step(kFrame);
    EXPECT_EQ(text->text, "changed");
    // The flag works once: the finder clears it after showing the text, so each further refresh
    // needs it set again.
    EXPECT_FALSE(finder->test);
}

TEST_F(TextObjectFinderTest, RunningTheStartStepAgainShowsANewKey) {
    LanguageReader* reader = managerIn("English");
    reader->LanguageSelected["327"] = "too few gems";
    TextObjectFinder* finder = addText("400");
    world.step(kFrame);
    finder->Key = "327";
    // Calling Start directly shows the new key at once, with no frame stepped, because the table
    // is already loaded.
    finder->Start();
    EXPECT_EQ(text->text, "too few gems");
}

TEST_F(TextObjectFinderTest, GetValueDoesNotWaitForTheTable) {
    managerIn("Klingon");
    // A lookup alone, on an object of the world with no text.
    auto& lookup = *world.createObject("Lookup")->addComponent<gemsort::TextObjectFinder>();
    // With no table yet the answer is a space straight away. The same object finds the text once
    // GetFile has run, so the earlier miss is not remembered.
    EXPECT_EQ(lookup.getValue("400"), " ");
    folder.write("Klingon", "400*Klingon play\n");
    LanguageReader::onManagerObject(world)->GetFile();
    EXPECT_EQ(lookup.getValue("400"), "Klingon play");
    EXPECT_EQ(lookup.getValue("401"), " ");
}

TEST_F(TextObjectFinderTest, GetValueForcesThePlainStyleOnItsOwnTextInIndicScripts) {
    managerIn("Tamil");
    TextObjectFinder* finder = addText("400");
    finder->TypeOfFont = FontSelector::Title;
    finder->Start();
    // Set after Start, so the Normal style found below can only come from getValue, which
    // therefore changes its own text as well as returning a string.
    text->fontStyle = FontStyle::Italic;
    EXPECT_EQ(finder->getValue("400"), "Tamil play");
    EXPECT_EQ(text->fontStyle, FontStyle::Normal);
}

} // namespace
