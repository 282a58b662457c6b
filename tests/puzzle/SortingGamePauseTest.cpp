#include "PuzzleSceneFixture.h"

#include "base/PrefKeys.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/services/Services.h"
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

    bool audioPaused() { return world.subsystem<engine::AudioSystem>().mixer().paused(); }

    engine::ScreenGroup* popup = nullptr;
};

TEST_F(PuzzlePause, EachBackKeyOpensThePopupAndASecondPressClosesIt) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::Home, engine::Key::Menu}) {
        press(key);
        EXPECT_EQ(popup->alpha, 1) << engine::keyName(key);
        EXPECT_TRUE(popup->blocksInput && popup->interactable);
        EXPECT_EQ(world.time().timeScale, 0);
        EXPECT_TRUE(audioPaused());
        press(key);
        EXPECT_EQ(popup->alpha, 0);
        EXPECT_FALSE(popup->blocksInput || popup->interactable);
        EXPECT_EQ(world.time().timeScale, 1);
        EXPECT_FALSE(audioPaused());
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
    EXPECT_FALSE(audioPaused());
}

TEST_F(PuzzlePause, LeavingAfterTheLevelCompleteDisplayEndsTheBackgroundPause) {
    game->CheckLoading();
    EXPECT_TRUE(game->gameEnded());
    world.applicationPause(true);
    EXPECT_EQ(popup->alpha, 0);
}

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
