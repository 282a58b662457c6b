/*
 * Takes the menu scene through its start, a return from a cutscene and a full reset, then checks
 * the stored keys, the visible screens, the cover and fader, the music and the level database. A
 * test writes the keys its case depends on before build(), because the start reads them; keys
 * written later count only once some menu call reads them again. After build(), frames advance
 * through stepSeconds() or world.step(). The database connection is a static member of
 * MainMenuManager, so it is checked through the class and not through the scene's menu object.
 */
#include "menu/MenuSceneFixture.h"

#include "localisation/LanguageDropDown.h"
#include "menu/VOChooser.h"
#include "platform/ui/Button.h"

#include <algorithm>

#include <string>
#include <vector>

namespace menutest {
namespace {

using gemsort::MainMenuManager;
namespace PrefKeys = gemsort::PrefKeys;

TEST_F(MenuScene, AFreshInstallOpensOnTheLandingWithTheLanguagePopup) {
    build();

    const auto managers = world.findAllWithTag("music");
    // This has to be an ASSERT: front() on an empty vector would be undefined.
    ASSERT_EQ(managers.size(), 1u) << "the persistent manager object comes from its template";
    auto* languages = managers.front()->getComponent<gemsort::LanguageReader>();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->Language, "English");
    EXPECT_EQ(PrefKeys::language.get(prefs()), "English");
    EXPECT_EQ(languagePopup->alpha, 1.0f);
    EXPECT_TRUE(languagePopup->interactable);
    // The whole list is compared, so a second screen left visible fails the test just as a missing
    // landing would.
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), "MainMenu");
    EXPECT_EQ(menu->ControllerManager.get(),
              managers.front()->getComponent<gemsort::PreventDeselectionGroup>());
    EXPECT_NE(MainMenuManager::dbconn, nullptr) << "the level database is open";
}

TEST_F(MenuScene, AFreshInstallRunsTheFirstRunInitialisationOverEveryLevel) {
    build();

    // The test stops here on a wrong count, since the button checks at the end index straight into
    // this vector.
    ASSERT_EQ(menu->levelButtons.size(), 100u) << "made from the shipped graph while the map binds none";
    EXPECT_EQ(PrefKeys::isFirstTime.get(prefs()), 0);
    EXPECT_EQ(PrefKeys::prevLevel.get(prefs()), -1);
    // The fallback of -1 tells a stored 0 from a key that was never written. The level keys below
    // use it for the same reason.
    EXPECT_EQ(PrefKeys::playProgressAnim.get(prefs(), -1), 0);
    EXPECT_EQ(PrefKeys::showTutorial.get(prefs()), 1);
    for (int level = 0; level < 100; ++level) {
        EXPECT_EQ(PrefKeys::levelSolved(level).get(prefs(), -1), 0) << level;
        EXPECT_EQ(PrefKeys::levelUnlocked(level).get(prefs(), -1), level == 0 ? 1 : 0) << level;
    }
    EXPECT_TRUE(menu->levelButtons[0]->GetIsUnlocked());
    EXPECT_FALSE(menu->levelButtons[1]->GetIsUnlocked());
}

TEST_F(MenuScene, TheScreenComesUpFromBehindTheCoverAndTheFader) {
    build();

    // The bound is a little under 1 to leave room for a fade that has already begun while the
    // scene was built.
    EXPECT_GT(fader->alpha(), 0.95f) << "the fader covers the first frame";
    EXPECT_FALSE(loading->Loaded);
    // Half a second lies between the two durations: the cover's 0.3 s are over while the fader's 1
    // s is still running. The further 0.6 s below bring the total to 1.1 s, just past the fader's
    // end.
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(cover->alpha, 0.0f) << "the cover is gone after 0.3 s";
    EXPECT_GT(fader->alpha(), 0.0f);
    EXPECT_LT(fader->alpha(), 1.0f);
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f) << "the fader is clear after 1 s";
}

TEST_F(MenuScene, TheMenuMusicPlaysFromItsFirstFiftySeconds) {
    keepManagerObject();
    build();
    stepSeconds(0.6);

    auto* music = managerObject->getComponent<engine::AudioSource>();
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "menu tune");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 30.0) << "a start past the clip's end starts it at 0";
}

TEST_F(MenuScene, AnExistingManagerObjectIsKeptAndNoSecondIsMade) {
    keepManagerObject();
    build();
    // Comparing with a one-element list checks two things at once: no second tagged object was
    // made, and the one found is the very object that existed before.
    EXPECT_EQ(world.findAllWithTag("music"), std::vector<engine::Object*>{managerObject});
    EXPECT_EQ(menu->LanguageManager.get(), reader);
}

TEST_F(MenuScene, ALanguageChosenEarlierKeepsThePopupAwayAndTheLanguageAlone) {
    PrefKeys::LanguagePopup.set(prefs(), 0);
    PrefKeys::language.set(prefs(), "Tamil");
    keepManagerObject();
    // Without this the first-run initialisation would write 0 over the solved key stored on the
    // next line.
    PrefKeys::isFirstTime.set(prefs(), 0);
    PrefKeys::levelSolved(5).set(prefs(), 1);
    build();

    EXPECT_EQ(languagePopup->alpha, 0.0f);
    EXPECT_EQ(PrefKeys::LanguagePopup.get(prefs(), -1), 0);
    EXPECT_EQ(PrefKeys::language.get(prefs()), "Tamil");
    EXPECT_EQ(reader->Language, "Tamil");
    EXPECT_EQ(PrefKeys::levelSolved(5).get(prefs()), 1) << "no first-run initialisation";
    // Level 5 has no unlocked key here, yet its solved flag is set: the flag follows its own key,
    // whatever state the button shows.
    EXPECT_TRUE(menu->levelButtons[5]->GetIsSolved()) << "every button is set up from its keys";
}

// The screen named by "curMenuScreen" when the menu starts.
struct StartScreenCase {
    const char* name;
    // Value for "curMenuScreen"; when it is empty the test writes nothing and the key stays
    // absent.
    const char* stored;
    std::vector<std::string> shown;
};

// Adds the case parameter to the scene fixture, so each case starts from a scene and store of its
// own.
class StartScreen : public MenuScene, public ::testing::WithParamInterface<StartScreenCase> {};

TEST_P(StartScreen, IsTheOneTheMenuComesBackTo) {
    const StartScreenCase& c = GetParam();
    if (*c.stored) {
        PrefKeys::curMenuScreen.set(prefs(), c.stored);
    }
    build();
    EXPECT_EQ(screensShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Stored, StartScreen,
                         ::testing::Values(StartScreenCase{"Absent", "", {"Landing"}},
                                           StartScreenCase{"Landing", "MainMenu", {"Landing"}},
                                           StartScreenCase{"LevelSelect", "LevelSelect", {"LevelSelect"}},
                                           StartScreenCase{"Settings", "Settings", {"Settings"}},
                                           // Anything else runs no transition: the
                                           // scene's own visibility stays.
                                           StartScreenCase{"Unknown", "Gallery", {"Landing"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScene, AnUnknownStartScreenLeavesTheFaderOver) {
    PrefKeys::curMenuScreen.set(prefs(), "Somewhere");
    build();
    // Longer than the 1 s fade, so a fade that had started would be finished by now. The fader at
    // full alpha therefore shows that none ran.
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
}

// The zero in "playProgressAnim" is what says nothing is owed. The previous level 3 is stored as
// unlocked so that a progress run started by mistake would have something to record: level 3
// solved, level 4 unlocked and a fog width.
TEST_F(MenuScene, TheLevelSelectWithNothingOwedPlaysNoProgress) {
    PrefKeys::isFirstTime.set(prefs(), 0);
    PrefKeys::curMenuScreen.set(prefs(), "LevelSelect");
    PrefKeys::playProgressAnim.set(prefs(), 0);
    PrefKeys::prevLevel.set(prefs(), 3);
    PrefKeys::levelUnlocked(3).set(prefs(), 1);
    build();
    stepSeconds(1);

    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});
    // The fallback of -1 proves the key is absent. That works only because "isFirstTime" is 0, as
    // the first run would have written a 0 for every level.
    EXPECT_EQ(PrefKeys::levelSolved(3).get(prefs(), -1), -1) << "nothing recorded";
    EXPECT_EQ(PrefKeys::levelUnlocked(4).get(prefs(), -1), -1);
    EXPECT_FALSE(PrefKeys::FogOfWar.isPresent(prefs()));
}

TEST_F(MenuScene, ThePlayButtonShowsBeginningOrGoingOn) {
    build();
    EXPECT_EQ(playButton->sprite.name(), "Begin") << "a fresh install has the journey ahead";
    EXPECT_EQ(playButton->object().size(), (engine::Vec2{360, 360}));

    PrefKeys::showTutorial.set(prefs(), 0);
    menu->UpdatePlayText();
    EXPECT_EQ(playButton->sprite.name(), "Resume");
    EXPECT_EQ(playButton->object().size(), (engine::Vec2{300, 320})) << "sized to its picture";

    // Deleting the key differs from storing 0: it shows that UpdatePlayText() treats a missing key
    // as a tutorial already done.
    services.prefs.deleteKey("showTutorial");
    menu->UpdatePlayText();
    EXPECT_EQ(playButton->sprite.name(), "Resume") << "absent reads 0";
}

TEST_F(MenuScene, QuittingTheApplicationClosesTheLevelDatabase) {
    build();
    // Checked first, so that the null after quit() is known to come from closing an open
    // connection.
    ASSERT_NE(MainMenuManager::dbconn, nullptr);
    world.quit();
    EXPECT_EQ(MainMenuManager::dbconn, nullptr);
}

TEST_F(MenuScene, BackFromAGalleryCutsceneRestoresTheMenu) {
    keepManagerObject();
    build();
    // These lines undo what the start set up: the database is closed, the frame rate lowered and
    // two keys changed behind the menu's back. StartFromGallery() has to restore or reread each of
    // them.
    MainMenuManager::CloseDatabase();
    world.time().targetFrameRate = 30;
    PrefKeys::showTutorial.set(prefs(), 0);
    PrefKeys::levelUnlocked(2).set(prefs(), 1);

    menu->StartFromGallery();
    stepSeconds(0.6);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_NE(MainMenuManager::dbconn, nullptr);
    // The key was written straight to the store, so the button can know of it only by being set up
    // again.
    EXPECT_TRUE(menu->levelButtons[2]->GetIsUnlocked());
    EXPECT_EQ(playButton->sprite.name(), "Resume");
    EXPECT_EQ(managerObject->getComponent<engine::AudioSource>()->clip()->name(), "menu tune");
}

TEST_F(MenuScene, TempStartBringsTheMenuBackAndClearsALeftOverCutscene) {
    build();
    screens->setActive(false);
    world.createObject("Old cutscene")->setTag("CutScene");
    menu->TempStart();
    // The lookup waits one frame, so the test does not demand that the object is gone as soon as
    // TempStart() returns.
    world.step(kFrame);
    EXPECT_TRUE(screens->activeSelf());
    EXPECT_EQ(world.findWithTag("CutScene"), nullptr);
}

TEST_F(MenuScene, TheResetStartsOverInEnglishWithoutThePopup) {
    keepManagerObject();
    build();
    auto* picker = world.createObject("Picker")->addComponent<gemsort::LanguageDropDown>();
    menu->languageDD_Obj = picker;
    // The voice-over picker on the settings screen, with English chosen.
    engine::Object* voices = world.createObject("Voices", &settings->object());
    auto* english = world.createObject("English", voices)->addComponent<engine::Button>();
    auto* kannada = world.createObject("Kannada", voices)->addComponent<engine::Button>();
    auto* voice = voices->addComponent<gemsort::VOChooser>();
    voice->English = english;
    voice->Kannada = kannada;
    // Starts from the voice the reset does not choose, so the switch to Kannada below is a real
    // change.
    voice->SetVOLang("English");
    auto river = std::make_shared<engine::Material>();
    river->setFloat("_Cutoff", 1);
    menu->RiverMaterials.emplace_back(river, "River");
    reader->Language = "Tamil";
    reader->LanguageLoaded = "Tamil";
    PrefKeys::levelSolved(7).set(prefs(), 1);
    PrefKeys::MapScrollPos.set(prefs(), 0.5f);

    menu->ClearPrefs();
    EXPECT_EQ(reader->Language, "English");
    EXPECT_FLOAT_EQ(river->getFloat("_Cutoff"), 0.0f) << "the rivers dry again";
    EXPECT_EQ(playButton->sprite.name(), "Begin");
    EXPECT_EQ(PrefKeys::VOSelected.get(prefs()), "Kannada");
    EXPECT_FALSE(kannada->interactable) << "the Kannada voice shows as chosen again";
    EXPECT_TRUE(english->interactable);
    // Gathering every stored key catches leftovers too: "MapScrollPos", written above, must be
    // gone after the reset.
    std::vector<std::string> keys;
    for (const auto& entry : services.prefs.entries()) {
        keys.push_back(entry.key);
    }
    // Ten single keys, then two for each of the 100 levels, so 210 in all.
    std::vector<std::string> expected{
        "isFirstTime",  "unlockedLevel",      "curLevel",      "prevLevel", "playProgressAnim",
        "showTutorial", "showInGameTutorial", "LanguagePopup", "language",  "VOSelected"};
    for (int level = 0; level < 100; ++level) {
        expected.push_back(std::to_string(level) + "_solved");
        expected.push_back(std::to_string(level) + "_unlocked");
    }
    // Both lists are sorted because they are filled in different orders; as text, "10_solved"
    // comes before "1_solved".
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected) << "the first-run keys, the popup's, the language and the voice";
    EXPECT_EQ(PrefKeys::language.get(prefs()), "English");
    EXPECT_EQ(PrefKeys::LanguagePopup.get(prefs(), -1), 0);
    world.step(kFrame);
    world.step(kFrame);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "MainMenu") << "the menu comes back, in English";
}

} // namespace
} // namespace menutest
