/*
 * Moves a returning player's menu between its screens by direct calls, the back key, the cancel
 * control and the play button. SetUp has already built the scene and stepped 1.1 s, so each test
 * begins on the landing with the fader and cover clear. Two tables, one of screen changes and one
 * of back-key cases, run the same short body per row; the other tests walk a timed or stateful
 * path by hand. Results come from screensShown(), which counts a screen only at alpha exactly 1 on
 * an active object, from the stored keys and from the list of scenes asked for.
 */
#include "menu/MenuSceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace menutest {
namespace {

using gemsort::MainMenuManager;
namespace PrefKeys = gemsort::PrefKeys;

using Menu = ReturningMenu;

// The screen changes, each with the one it leaves, the key it stores and
// the fader's clearing.
struct TransitionCase {
    // Ends up as the last part of the test's name, so it has to be unique in its table and hold
    // only letters, digits or underscores.
    const char* name;
    std::function<void(MainMenuManager&)> run;
    std::vector<std::string> before;
    std::vector<std::string> after;
    // "" when the change stores nothing.
    const char* stored;
};

class Transition : public Menu, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transition, ShowsOneScreenHidesTheOtherAndClearsTheFader) {
    const TransitionCase& c = GetParam();
    for (engine::ScreenGroup* group : {landing, levelSelect, settings, gallery}) {
        const bool shown = c.before.front() == group->object().name();
        shown ? group->show() : group->hide();
    }
    // Removed so that the empty-string rows can prove that nothing was written, whatever the start
    // stored.
    services.prefs.deleteKey("curMenuScreen");
    fader->setAlpha(1);

    c.run(*menu);
    EXPECT_EQ(screensShown(), c.after);
    // An empty string has the terminator as its first character, so *c.stored is false for the
    // rows that store nothing.
    if (*c.stored) {
        EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), c.stored);
    } else {
        EXPECT_FALSE(PrefKeys::curMenuScreen.isPresent(prefs()));
    }
    // 30 frames and then 33 make 1.05 s: part of the fade is left at 0.5 s and none just after 1
    // s.
    stepSeconds(0.5);
    EXPECT_GT(fader->alpha(), 0.0f);
    stepSeconds(0.55);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f) << "the fader clears over 1 s";
}

// The way back from the settings stores "MainMenu" while the way back from the gallery stores
// nothing, so the two rows are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Screens, Transition,
    ::testing::Values(TransitionCase{"LevelSelectToLanding",
                                     &MainMenuManager::Transition_LevelSelectToLanding,
                                     {"LevelSelect"},
                                     {"Landing"},
                                     "MainMenu"},
                      TransitionCase{"LandingToLevelSelect",
                                     &MainMenuManager::Transition_LandingToLevelSelect,
                                     {"Landing"},
                                     {"LevelSelect"},
                                     "LevelSelect"},
                      TransitionCase{"LandingToSettings",
                                     &MainMenuManager::Transition_LandingToSettingsSelect,
                                     {"Landing"},
                                     {"Settings"},
                                     ""},
                      TransitionCase{"SettingsToLanding",
                                     &MainMenuManager::Transition_SettingsSelectToLanding,
                                     {"Settings"},
                                     {"Landing"},
                                     "MainMenu"},
                      TransitionCase{"LandingToGallery",
                                     &MainMenuManager::Transition_LandingToGallerySelect,
                                     {"Landing"},
                                     {"Gallery"},
                                     ""},
                      TransitionCase{"GalleryToLanding",
                                     &MainMenuManager::Transition_GallerySelectToLanding,
                                     {"Gallery"},
                                     {"Landing"},
                                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, TurningBothOffHidesTheLandingAndTheMapAndNothingElse) {
    menu->Transition_LandingToLevelSelect();
    stepSeconds(1.1);
    // Half alpha would drift within the 12 frames below if a fade had been started.
    fader->setAlpha(0.5f);
    menu->TurnOffBoth();
    stepSeconds(0.2);
    EXPECT_TRUE(screensShown().empty());
    EXPECT_FLOAT_EQ(fader->alpha(), 0.5f) << "no fade";
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), "LevelSelect") << "no key";
}

TEST_F(Menu, ACutsceneOverTheLandingTakesTheMapAway) {
    PrefKeys::curMenuScreen.set(prefs(), "MainMenu");
    menu->TurnOffLevelSelect();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
    // The map was already at alpha 0 here, so only the object's own active flag shows that it was
    // taken away.
    EXPECT_FALSE(levelSelect->object().activeSelf());
}

TEST_F(Menu, ACutsceneOverTheMapLeavesTheLandingAlone) {
    menu->Transition_LandingToLevelSelect();
    menu->TurnOffLevelSelect();
    EXPECT_FALSE(levelSelect->object().activeSelf());
    EXPECT_EQ(landing->alpha, 0.0f);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), "LevelSelect");
}

TEST_F(Menu, ThePlayButtonOpensTheMapAfterTheCoverAndThePress) {
    // 0 sends the play button to the map; the test after this one stores 1 and gets the opening
    // cutscene.
    PrefKeys::showTutorial.set(prefs(), 0);
    menu->OnPlayButtonClick();
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(cover->alpha, 1.0f) << "the loading cover comes at once";
    EXPECT_FALSE(landing->interactable) << "nothing else takes a tap under the cover";

    // The steps add up from the click: 0.3 + 1.65 = 1.95 s, just before the press; 2.15 s, in the
    // middle of it; 2.35 s, near its end; 2.45 s, with the map open; 2.8 s, with the cover gone.
    // Changing one step shifts the checks after it.
    stepSeconds(1.65);
    EXPECT_FLOAT_EQ(playButton->object().localScale().x, 1.0f) << "2 s of cover before the press";
    stepSeconds(0.2);
    EXPECT_LT(playButton->object().localScale().x, 0.95f);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
    stepSeconds(0.2);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"}) << "still pressing at 2.35 s";

    stepSeconds(0.1);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});
    EXPECT_FLOAT_EQ(playButton->object().localScale().x, 1.0f);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), "LevelSelect");
    stepSeconds(0.35);
    EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
    EXPECT_FALSE(loading->Loaded);
    EXPECT_TRUE(levelSelect->interactable) << "the map takes taps once the cover is gone";
    EXPECT_TRUE(loaded.empty());
}

TEST_F(Menu, TheFirstPlayAsksForTheOpeningInstead) {
    sound->PlayMusic(menuTune);
    // Lets the tune run first, so that the check for silence at the end has something to see stop.
    stepSeconds(2);
    PrefKeys::showTutorial.set(prefs(), 1);
    menu->OnPlayButtonClick();
    stepSeconds(2.35);
    EXPECT_EQ(PrefKeys::CutSceneName.get(prefs()), "") << "nothing asked before the press ends";

    stepSeconds(0.1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(prefs()), "01CutScene_Intro");
    EXPECT_EQ(PrefKeys::showTutorial.get(prefs(), -1), 0);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(prefs()), "LevelSelect");
    stepSeconds(0.6);
    EXPECT_FALSE(managerObject->getComponent<engine::AudioSource>()->isPlaying()) << "the music stops";
    // This test's assets hold no opening: the game goes on where the opening
    // leads, into the tutorial.
    EXPECT_EQ(loaded, std::vector<std::string>{"Tutorial"});
}

TEST_F(Menu, TheBackKeyOpensAndClosesTheQuitPopup) {
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 1.0f);
    EXPECT_TRUE(quitPopup->blocksInput);
    EXPECT_EQ(landing->alpha, 1.0f) << "the landing stays under the popup";
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 0.0f);
    EXPECT_FALSE(quitPopup->interactable);
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 1.0f);
}

TEST_F(Menu, TheBackKeyWaitsWhileTheQuitPopupFadesIn) {
    // At alpha 0 a press opens the popup and at 1 it closes it; 0.05 and 0.1 lie between, and
    // there the press must change nothing, neither the popup nor the screen behind it.
    quitPopup->alpha = 0.05f;
    pressBack();
    EXPECT_FLOAT_EQ(quitPopup->alpha, 0.05f);
    quitPopup->alpha = 0.1f;
    pressBack();
    EXPECT_FLOAT_EQ(quitPopup->alpha, 0.1f) << "0.1 still counts as fading in";
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(Menu, TheBackKeyDoesNothingUnderTheLoadingCover) {
    menu->Transition_LandingToLevelSelect();
    // 0.11 and 0.1 pin the limit from both sides: the cover holds the key just above 0.1 and lets
    // it through at 0.1 itself, whereas the quit popup at 0.1 still holds it.
    cover->alpha = 0.11f;
    pressBack();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});
    menu->Transition_LevelSelectToLanding();
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 0.0f);
    cover->alpha = 0.1f;
    pressBack();
    EXPECT_EQ(quitPopup->alpha, 1.0f) << "a cover at 0.1 no longer holds the key";
}

// What a back-key case arranges before the key.
struct MapPieces {
    // The rows' lambdas stand outside the fixture and cannot reach its protected members, so the
    // test hands them these references.
    MainMenuManager& menu;
    engine::ScreenGroup& levelSelect;
    engine::ScreenGroup& mapPopup;
};

// Where the back key takes the player from each screen.
struct BackCase {
    const char* name;
    std::function<void(MapPieces)> arrange;
    std::vector<std::string> after;
};

class BackKey : public Menu, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, GoesBackOneStep) {
    GetParam().arrange({*menu, *levelSelect, *mapPopup});
    pressBack();
    EXPECT_EQ(screensShown(), GetParam().after);
    EXPECT_EQ(quitPopup->alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(
        BackCase{"MapToLanding", [](MapPieces m) { m.menu.Transition_LandingToLevelSelect(); }, {"Landing"}},
        BackCase{"MapWhileALevelTapIsUnderWay",
                 [](MapPieces m) {
                     m.menu.Transition_LandingToLevelSelect();
                     // A static flag, so it outlives the scene; the fixture clears it when it is
                     // built and when it is destroyed, which keeps this row from affecting the
                     // next test.
                     MainMenuManager::LevelClicked = true;
                 },
                 {"LevelSelect"}},
        BackCase{"MapUnderTheVillagePopup",
                 [](MapPieces m) {
                     m.menu.Transition_LandingToLevelSelect();
                     m.mapPopup.show();
                 },
                 {"LevelSelect"}},
        BackCase{"SettingsToLanding",
                 [](MapPieces m) { m.menu.Transition_LandingToSettingsSelect(); },
                 {"Landing"}},
        BackCase{
            "GalleryToLanding", [](MapPieces m) { m.menu.Transition_LandingToGallerySelect(); }, {"Landing"}},
        BackCase{"MapHalfwayInStaysPut",
                 [](MapPieces m) {
                     m.menu.Transition_LandingToLevelSelect();
                     // Put below 1 after the transition: a back press that worked would show
                     // "Landing", so the empty list means the key was ignored.
                     m.levelSelect.alpha = 0.9f;
                 },
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, TheBackKeyClosesTheResetPopupBeforeTheSettingsScreen) {
    auto* reset = screen("ResetPopup", &settings->object(), false);
    reset->object().addComponent<gemsort::GenericPopup>();
    menu->ResetCanvas = reset;
    menu->Transition_LandingToSettingsSelect();
    reset->show();

    pressBack();
    EXPECT_EQ(reset->alpha, 0.0f);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Settings"});
    pressBack();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(Menu, TheCancelControlActsOnlyWithTheMenuCanvasBound) {
    menu->Transition_LandingToLevelSelect();
    // Left set for the whole test: the same flag stops the back key on the map, but not the cancel
    // control.
    MainMenuManager::LevelClicked = true;
    menu->MainScreen.reset();
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"LevelSelect"});

    menu->MainScreen = screens->handle();
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"}) << "the tap guard does not hold it back";
    menu->Transition_LandingToSettingsSelect();
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
    menu->Transition_LandingToGallerySelect();
    menu->CancelClick();
    EXPECT_EQ(screensShown(), std::vector<std::string>{"Landing"});
}

TEST_F(Menu, LoadLevelLoadsTheNamedScene) {
    menu->LoadLevel("GameLevel");
    // Three frames are enough for the request to go through; the registered scene only notes its
    // name in loaded, so nothing replaces the menu.
    stepSeconds(0.05);
    EXPECT_EQ(loaded, std::vector<std::string>{"GameLevel"});
}

} // namespace
} // namespace menutest
