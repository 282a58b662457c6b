/*
 * Plays an animated story page through the cutscene player and checks when its groups appear, when
 * it ends, and how pause, skip and menu act on it. The first frame of the timed sequence has
 * already run when start() returns, and the tests count from there. The end passes from page to
 * player by flags: the page drops GlobalAnimation, the player clears Animating a frame later, and
 * loadScene follows.
 */
#include "StoryFixture.h"

#include "platform/ui/InputRouter.h"

namespace storytest {
namespace {

using gemsort::CutSceneManager;
using gemsort::SubSceneManager;

class AnimatedPage : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        makeManager();
    }

    // Plays `page` from the menu and returns its page component once the
    // player has started it, in the first frame, which is also the first of
    // its timed sequence.
    SubSceneManager* start(const json& page, const std::string& sceneName = "MainMenu") {
        assets.writePage(page);
        player = makePlayer({{page["name"].get<std::string>()}, sceneName});
        frame();
        engine::Object* shown = player->CurrentSubScene.get();
        EXPECT_NE(shown, nullptr);
        return shown ? shown->getComponent<SubSceneManager>() : nullptr;
    }

    // A group stays active once its turn has come, so this tells whether a group has started, not
    // whether it is the current one.
    static bool groupShown(const SubSceneManager& page, std::size_t i) {
        return page.SceneList.at(i)->object().activeSelf();
    }

    void pressBack() {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(engine::Key::Escape);
        frame();
        input.keyUp(engine::Key::Escape);
    }

    CutSceneManager* player = nullptr;
};

TEST_F(AnimatedPage, ShowsItsGroupsInTurnAndEndsOneFrameAfterTheLastWait) {
    // The waits add up: with 2, 3 and 4 the groups start at 0, 2 and 5 s, and the page's time is
    // over at 9 s.
    SubSceneManager* page = start(animatedPage("Intro_Valley", {2, 3, 4}));
    ASSERT_NE(page, nullptr);
    // Only the first group shows, fading in.
    EXPECT_TRUE(groupShown(*page, 0));
    EXPECT_FALSE(groupShown(*page, 1));
    EXPECT_FALSE(groupShown(*page, 2));
    EXPECT_EQ(player->SceneNo, 1);
    // Stopping one frame short and then stepping once pins the change to a single frame.
    play(2 - kFrame);
    EXPECT_FALSE(groupShown(*page, 1));
    frame();
    EXPECT_TRUE(groupShown(*page, 1));
    play(3 - kFrame);
    EXPECT_FALSE(groupShown(*page, 2));
    frame();
    EXPECT_TRUE(groupShown(*page, 2));
    EXPECT_TRUE(groupShown(*page, 0));
    play(4);
    EXPECT_FALSE(page->GlobalAnimation);
    EXPECT_TRUE(player->Animating);
    frame();
    EXPECT_TRUE(page->GlobalAnimation);
    EXPECT_FALSE(player->Animating);
    frame();
    EXPECT_TRUE(player->loadScene);
}

TEST_F(AnimatedPage, PlaysItsOwnSoundAndFadesItOutWhenItEnds) {
    SubSceneManager* page = start(animatedPage("Intro_Valley", {1}));
    ASSERT_NE(page->MainAudio.get(), nullptr);
    EXPECT_TRUE(page->MainAudio->isPlaying());
    // The group's 1 s wait and two frames for the end to reach the player; the next 0.5 s covers
    // the sound's fade.
    play(1 + 2 * kFrame);
    play(0.5 + kFrame);
    EXPECT_FALSE(page->MainAudio->isPlaying());
}

TEST_F(AnimatedPage, WithoutGroupsItRunsForItsWait) {
    SubSceneManager* page = start(animatedPage("Intro_Valley", {}, 5));
    play(5 - kFrame);
    EXPECT_TRUE(page->GlobalAnimation);
    frame();
    EXPECT_FALSE(page->GlobalAnimation);
    frame();
    EXPECT_FALSE(player->Animating);
}

TEST_F(AnimatedPage, TheBackKeysPauseItAndItsTimeStandsStill) {
    SubSceneManager* page = start(animatedPage("Intro_Valley", {2, 2}));
    frame();
    pressBack();
    EXPECT_EQ(page->PauseMenu->alpha, 1);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(audioPaused());
    // The second group is due at 2 s, so 3 s of frames would show it if the page ignored the time
    // scale.
    play(3);
    EXPECT_FALSE(groupShown(*page, 1));
    pressBack();
    EXPECT_EQ(world.time().timeScale, 1);
    play(2);
    EXPECT_TRUE(groupShown(*page, 1));
}

TEST_F(AnimatedPage, AFirstRunHasNoPauseButtonAndNoBackKeys) {
    SubSceneManager* page = start(animatedPage("Intro_Valley", {2}, 0, true));
    EXPECT_FALSE(page->PauseButtonActive->activeSelf());
    pressBack();
    EXPECT_EQ(page->PauseMenu->alpha, 0);
    EXPECT_EQ(world.time().timeScale, 1);
    world.applicationPause(true);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(AnimatedPage, OnceTheTutorialIsDoneItCanBeSkipped) {
    gemsort::PrefKeys::showSkip.set(services.prefs, 1);
    SubSceneManager* page = start(animatedPage("Intro_Valley", {10}, 0, true));
    EXPECT_TRUE(page->PauseButtonActive->activeSelf());
    world.applicationPause(true);
    EXPECT_EQ(page->PauseMenu->alpha, 1);
    EXPECT_EQ(world.time().timeScale, 0);
    // Skipping must also end the pause, or game time would stay at 0 in whatever follows.
    tap(page->SkipButon.get());
    EXPECT_EQ(world.time().timeScale, 1);
    frame();
    EXPECT_TRUE(player->loadScene);
}

TEST_F(AnimatedPage, ItsMenuLeavesForTheMenuScene) {
    // The player is set to go on to the puzzle scene, so the menu load below has to come from
    // LoadMenu.
    SubSceneManager* page = start(animatedPage("Intro_Valley", {10}), "GameLevel");
    page->PauseToggle();
    page->LoadMenu();
    EXPECT_EQ(page->PauseMenu->alpha, 0);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(audioPaused());
    play(3 * kFrame);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(puzzleLoads, 0);
}

} // namespace
} // namespace storytest
