#include "PuzzleSceneFixture.h"
#include "SoundFixture.h"

#include "app/CommonUtils.h"
#include "base/PrefKeys.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"

#include <algorithm>

namespace gemsort::testing_scene {
namespace {

// The pause popup of the puzzle: the back keys toggle it, the application
// going to the background opens it while the puzzle is in play.
class PuzzlePause : public PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        openLevels({LevelRow{}});
        play(0, [this](SortingGame& g) {
            popup = world.createObject("PausePopup")->addComponent<engine::ScreenGroup>();
            popup->hide();
            g.PauseMenu = popup;
        });
    }

    void press(engine::Key key) {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(key);
        world.step(1.0 / 60);
        input.keyUp(key);
        world.step(1.0 / 60);
    }

    // The pause holds the music; what that sounds like is PuzzlePauseWays's.
    bool musicHeld() {
        return world.subsystem<engine::AudioSystem>().mixer().paused(engine::MixerGroup::Music);
    }

    engine::ScreenGroup* popup = nullptr;
};

// What lies on top closes first: a back key over the how-to-play panel
// presses its close control (which hides it) and does not pause under it;
// the next pauses. The controller's B is a back key too.
TEST_F(PuzzlePause, ABackKeyClosesTheHowToPlayPanelBeforeItPauses) {
    engine::Object* help = world.createObject("HowToPlay");
    auto* panel = help->addComponent<engine::ScreenGroup>();
    engine::Object* close = world.createObject("Close", help);
    close->addComponent<engine::Button>()->onClick.addListener([panel] { panel->hide(); });
    game->howToPlayClose = close->handle();
    for (engine::Key key : {engine::Key::Escape, engine::Key::ControllerB}) {
        panel->show();
        press(key);
        EXPECT_EQ(panel->alpha, 0) << engine::keyName(key);
        EXPECT_EQ(popup->alpha, 0) << engine::keyName(key) << " paused under the panel";
        press(key);
        EXPECT_EQ(popup->alpha, 1) << engine::keyName(key);
        press(key);
        EXPECT_EQ(popup->alpha, 0) << engine::keyName(key);
    }
}

TEST_F(PuzzlePause, EachBackKeyOpensThePopupAndASecondPressClosesIt) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::Home, engine::Key::Menu}) {
        press(key);
        EXPECT_EQ(popup->alpha, 1) << engine::keyName(key);
        EXPECT_TRUE(popup->blocksInput && popup->interactable);
        EXPECT_EQ(world.time().timeScale, 0);
        EXPECT_TRUE(musicHeld());
        press(key);
        EXPECT_EQ(popup->alpha, 0);
        EXPECT_FALSE(popup->blocksInput || popup->interactable);
        EXPECT_EQ(world.time().timeScale, 1);
        EXPECT_FALSE(musicHeld());
    }
}

TEST_F(PuzzlePause, TheBackgroundPausesOnlyAPuzzleInPlay) {
    world.applicationPause(true);
    EXPECT_EQ(popup->alpha, 1);
    EXPECT_EQ(world.time().timeScale, 0);
    // Coming back changes nothing: the player resumes from the popup.
    world.applicationPause(false);
    EXPECT_EQ(popup->alpha, 1);
    game->PauseToggle();
    EXPECT_EQ(world.time().timeScale, 1);

    // A story cutscene over the puzzle is left to run; the end of play is
    // the next test's.
    game->CutSceneStarted = true;
    world.applicationPause(true);
    EXPECT_EQ(popup->alpha, 0);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(PuzzlePause, TheBackKeysLeaveAStoryCutsceneToItsOwnPause) {
    game->CutSceneStarted = true;
    press(engine::Key::Escape);
    EXPECT_EQ(popup->alpha, 0);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(musicHeld());
    EXPECT_FALSE(world.subsystem<engine::AudioSystem>().mixer().paused());
}

TEST_F(PuzzlePause, LeavingAfterTheLevelCompleteDisplayEndsTheBackgroundPause) {
    game->CheckLoading();
    EXPECT_TRUE(game->gameEnded());
    world.applicationPause(true);
    EXPECT_EQ(popup->alpha, 0);
}

// The pause as the player hears it, in the mix: the pause sound plays as the
// popup opens, the music holds while it is up, and every way out brings the
// music back, with the resume sound where the way out plays one.
class PuzzlePauseSound : public PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        audiotest::makeManagerObject(world, &sound);
        utils = world.createObject("CommonUtils")->addComponent<CommonUtils>();
        openLevels({LevelRow{}});
        play(0, [this](SortingGame& g) {
            g.AudioClips = namedClips();
            g.bgElementsMaterials.resize(1);
            g.bgElementsMaterials[0].villageBGM = engine::ClipAsset(musicClip(), "village music");
            popup = world.createObject("PausePopup")->addComponent<engine::ScreenGroup>();
            popup->hide();
            g.PauseMenu = popup;
        });
        // The music rises to its level.
        advance(2, kFrame);
    }

    void press(engine::Key key) {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(key);
        world.step(kFrame);
        input.keyUp(key);
    }

    static constexpr double kFrame = 1.0 / 60;
    SoundManager* sound = nullptr;
    CommonUtils* utils = nullptr;
    engine::ScreenGroup* popup = nullptr;
    PuzzleEar ear{world};
};

// How the popup came up.
enum class PauseBy { Escape, PauseButton, Background };
// How the player left it.
enum class ResumeBy { Escape, Resume, Restart, Menu, ComingBackThenResume };

struct PauseCase {
    const char* what;
    PauseBy pause;
    ResumeBy resume;
    bool resumeSound;
};

class PuzzlePauseWays : public PuzzlePauseSound, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PuzzlePauseWays, ThePauseSoundsTheMusicHoldsAndComesBack) {
    const PauseCase& c = GetParam();
    ASSERT_TRUE(ear.musicHeard(ear.now() - 0.5, ear.now()));

    const double pausedAt = ear.now();
    switch (c.pause) {
    case PauseBy::Escape:
        press(engine::Key::Escape);
        break;
    case PauseBy::PauseButton:
        utils->PauseGame(*popup);
        break;
    case PauseBy::Background:
        world.applicationPause(true);
        break;
    }
    ASSERT_EQ(popup->alpha, 1);
    advance(1, kFrame);
    EXPECT_FALSE(ear.musicHeard(pausedAt + 0.05, ear.now())) << "the music holds while paused";
    if (c.pause == PauseBy::Background) {
        EXPECT_EQ(ear.capture().peak(pausedAt + 0.05, ear.now()), 0) << "nothing sounds while away";
        const double backAt = ear.now();
        world.applicationPause(false);
        advance(1, kFrame);
        EXPECT_TRUE(ear.heard(kPause, backAt, ear.now())) << "the pause sound, on coming back";
        EXPECT_FALSE(ear.musicHeard(backAt + 0.05, ear.now())) << "still paused: the popup is up";
    } else {
        EXPECT_TRUE(ear.heard(kPause, pausedAt, ear.now())) << "the pause sound";
    }

    const double resumedAt = ear.now();
    switch (c.resume) {
    case ResumeBy::Escape:
        press(engine::Key::Escape);
        break;
    case ResumeBy::Resume:
    case ResumeBy::ComingBackThenResume:
        utils->UnPauseGame(*popup);
        break;
    case ResumeBy::Restart:
        utils->UnPauseGame(*popup);
        game->ResetPuzzle();
        break;
    case ResumeBy::Menu:
        utils->LoadMenu("LevelSelect");
        break;
    }
    advance(0.5, kFrame);
    EXPECT_TRUE(ear.musicHeard(resumedAt, ear.now())) << "the music plays on";
    EXPECT_EQ(ear.heard(kPause, resumedAt, ear.now()), c.resumeSound) << "the resume sound";
    EXPECT_EQ(world.time().timeScale, 1);
    if (c.resume == ResumeBy::Restart) {
        EXPECT_EQ(gameLevelLoads, 1);
        advance(1, kFrame);
        EXPECT_TRUE(ear.musicHeard(ear.now() - 0.5, ear.now())) << "into the restarted puzzle";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PuzzlePauseWays,
    ::testing::Values(PauseCase{"EscapeThenEscape", PauseBy::Escape, ResumeBy::Escape, true},
                      PauseCase{"EscapeThenResume", PauseBy::Escape, ResumeBy::Resume, true},
                      PauseCase{"EscapeThenRestart", PauseBy::Escape, ResumeBy::Restart, true},
                      PauseCase{"EscapeThenMenu", PauseBy::Escape, ResumeBy::Menu, false},
                      PauseCase{"ButtonThenEscape", PauseBy::PauseButton, ResumeBy::Escape, true},
                      PauseCase{"ButtonThenResume", PauseBy::PauseButton, ResumeBy::Resume, true},
                      PauseCase{"BackgroundThenResume", PauseBy::Background, ResumeBy::ComingBackThenResume,
                                true},
                      PauseCase{"BackgroundThenRestart", PauseBy::Background, ResumeBy::Restart, true},
                      PauseCase{"BackgroundThenEscape", PauseBy::Background, ResumeBy::Escape, true}),
    [](const auto& info) { return std::string(info.param.what); });

// After the level-complete display: the cutscene a puzzle owes, or the map.
struct AfterSuccessCase {
    const char* what;
    int curLevel;
    bool nextSolved;
    const char* cutscene; // "" for straight back to the map
};

class PuzzleAfterSuccess : public PuzzleScene, public ::testing::WithParamInterface<AfterSuccessCase> {
protected:
    // The puzzle's cutscene template: a sleeping cutscene player with its
    // fader, which leads to the map.
    void bindTemplate(SortingGame& g) {
        engine::Object* pattern = world.createObject("CutScenePlayer");
        pattern->setActive(false);
        auto* player = pattern->addComponent<CutSceneManager>();
        player->SceneName = "MainMenu";
        player->Fader = world.createObject("Fader", pattern)->addComponent<engine::Image>();
        g.LoadCutScene = player;
    }
};

TEST_P(PuzzleAfterSuccess, PlaysTheStoryCutsceneOrGoesToTheMap) {
    const AfterSuccessCase& c = GetParam();
    openLevels({LevelRow{}});
    play(0, [this](SortingGame& g) { bindTemplate(g); });
    PrefKeys::curLevel.set(services.prefs, c.curLevel);
    if (c.nextSolved) {
        PrefKeys::levelSolved(c.curLevel).set(services.prefs, 1);
    }
    game->CheckLoading();
    EXPECT_TRUE(game->gameEnded());
    const std::string cutscene = c.cutscene;
    engine::Object* copy = game->Cutscene.get();
    EXPECT_EQ(game->CutSceneStarted, !cutscene.empty());
    if (cutscene.empty()) {
        EXPECT_EQ(copy, nullptr);
        advance(0.1);
        EXPECT_EQ(world.activeSceneName(), "MainMenu");
        return;
    }
    // A copy of the template under the driver, named as the template, shows
    // the one page in place of the whole puzzle screen.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &game->object());
    EXPECT_EQ(copy->name(), "CutScenePlayer");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->getComponent<CutSceneManager>()->SceneToBeShown, std::vector<std::string>{cutscene});
    EXPECT_FALSE(game->gameplayCanvas->object().parent()->activeSelf());
    EXPECT_FALSE(game->LoadCutScene->object().activeSelf());
    // The test's assets have no page, so the cutscene ends at once and its
    // exit leads to the map once the fader has closed.
    advance(0.9);
    EXPECT_NE(world.activeSceneName(), "MainMenu");
    advance(0.3);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(PuzzleAfterSuccess, WithoutATemplateTheOwedCutsceneIsLoggedAndTheMapFollows) {
    openLevels({LevelRow{}});
    play(0);
    PrefKeys::curLevel.set(services.prefs, 7);
    services.log.startCapture();
    game->CheckLoading();
    const auto lines = services.log.stopCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"DSIG12\"") != std::string::npos;
    }));
    advance(0.1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Table, PuzzleAfterSuccess,
                         ::testing::Values(AfterSuccessCase{"FirstOfTheStory", 7, false, "DSIG12"},
                                           AfterSuccessCase{"OwedUntilTheNextIsSolved", 7, true, ""},
                                           AfterSuccessCase{"NoCutsceneAfterThisOne", 8, false, ""},
                                           AfterSuccessCase{"MiddleOfTheTable", 52, false, "DSIG05"},
                                           AfterSuccessCase{"LastOfTheStory", 99, false, "DSIG15"},
                                           AfterSuccessCase{"LastPuzzleHasNone", 100, false, ""},
                                           AfterSuccessCase{"NothingRecorded", 0, false, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SortingGameVillageName, NamesTheFirstThreeVillagesOnly) {
    const std::vector<std::pair<int, std::string>> names{{0, "Hosapete"}, {1, "Huligi"}, {2, "Sanapur"},
                                                         {3, ""},         {7, ""},       {-1, ""}};
    for (const auto& [village, name] : names) {
        EXPECT_EQ(SortingGame::GetVillageName(village), name) << village;
    }
}

// A cutscene left over from the menu does not play on over a new puzzle.
TEST_F(PuzzleScene, StartRemovesACutsceneLeftFromTheMenu) {
    openLevels({LevelRow{}});
    engine::Object* left = world.createObject("Cutscene");
    left->setTag("CutScene");
    play(0);
    world.step(0);
    EXPECT_EQ(world.findWithTag("CutScene"), nullptr);
}

} // namespace
} // namespace gemsort::testing_scene
