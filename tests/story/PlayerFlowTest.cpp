/*
 * Runs a cutscene player through page changes, skips, exits and both kinds of pause, and checks
 * its state at chosen frames. The fixture writes two pages and start() makes a player and runs the
 * frame that brings the first one in. Tests then alternate play(), which lets time pass, with taps
 * and key presses. Much of what they read, such as the time scale, the music and the scene load
 * counts, is shared by the player and its page, so the order of the steps and the frames between
 * them matter.
 */
#include "StoryFixture.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UiTweens.h"

namespace storytest {
namespace {

using gemsort::CutSceneManager;

// Two dialogue pages with page music, played from the menu.
class PlayerFlow : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        makeManager();
        // Three lines here and one in DSIG07: the tests that tap their way through a page count on
        // these numbers.
        assets.writePage(dialoguePage("DSIG12",
                                      {{"Narrator", "505"}, {"Narrator", "506"}, {"Narrator", "507"}},
                                      {.music = "Music_Village1", .clips = {"Sfx_LevelCompleteScreen"}}));
        assets.writePage(dialoguePage("DSIG07", {{"Narrator", "508"}}, {.music = "Music_Village2"}));
    }

    // Runs one frame after making the player because the first page comes in during that frame;
    // dialogueOf() needs that page.
    CutSceneManager* start(PlayerSetup setup) {
        CutSceneManager* player = makePlayer(setup);
        frame();
        return player;
    }

    // Holds the key for exactly one frame and then releases it, so that the same key can be
    // pressed again for the opposite step.
    void press(engine::Key key) {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(key);
        frame();
        input.keyUp(key);
    }

    // Judges by volume alone: anything below the full music level counts as fading.
    bool musicFading() const { return musicPlayer().volume() < gemsort::SoundManager::kMusicLevel; }
};

TEST_F(PlayerFlow, TheLastLineOfAPageFadesToTheNextPage) {
    CutSceneManager* player = start({{"DSIG12", "DSIG07"}, "MainMenu"});
    engine::Object* first = player->CurrentSubScene.get();
    // Keys of three characters reveal in 1 s, so after 1.1 s a tap moves on instead of finishing
    // the text. The third tap finds no line left and starts the page change.
    for (int line = 0; line < 3; ++line) {
        play(1.1);
        tap(dialogueOf(*player)->NextButton.get());
    }
    EXPECT_TRUE(player->Animating);
    // 1 s to black, the first page goes and the next comes in asleep.
    play(1 - kFrame);
    EXPECT_EQ(player->CurrentSubScene.get(), first);
    frame();
    engine::Object* second = player->CurrentSubScene.get();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->name(), "DSIG07");
    // The last child is the fader, so childCount - 2 is the place directly beneath it.
    EXPECT_EQ(second->siblingIndex(), static_cast<int>(player->object().childCount()) - 2);
    frame();
    EXPECT_TRUE(second->activeSelf());
    // SceneNo runs one ahead of the page on show: it is 2 while the page at index 1 plays.
    EXPECT_EQ(player->SceneNo, 2);
    play(0.5);
    EXPECT_EQ(player->Fader->alpha(), 0);
}

TEST_F(PlayerFlow, ASkipInTheMiddleMovesToTheNextPage) {
    CutSceneManager* player = start({{"DSIG12", "DSIG07"}, "MainMenu"});
    play(1.5);
    ASSERT_EQ(musicPlayer().clip()->name(), "Music_Village1");
    gemsort::DialogueContent* page = dialogueOf(*player);
    // Paused first, so that the skip has a stopped clock and held sound to undo.
    page->PauseToggle();
    EXPECT_EQ(world.time().timeScale, 0);
    ASSERT_NE(page->SkipButon.get(), nullptr);
    tap(page->SkipButon.get());
    // The skip lifts the pause, leaves the popup deaf and stops the music.
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(audioPaused());
    EXPECT_FALSE(page->PauseMenu->blocksInput);
    // 0.6 s is enough for the music to end, and the 0.4 s after it completes the 1 s to black at
    // which the pages change.
    play(0.6);
    EXPECT_FALSE(musicPlayer().isPlaying());
    play(0.4);
    ASSERT_EQ(player->CurrentSubScene->name(), "DSIG07");
    // The page after a skip comes in unseen and is shown as it starts.
    EXPECT_EQ(player->CurrentSubScene->getComponent<engine::ScreenGroup>()->alpha, 0);
    frame();
    EXPECT_EQ(player->CurrentSubScene->getComponent<engine::ScreenGroup>()->alpha, 1);
    play(1.2);
    EXPECT_EQ(lineShown(*player), "And now look, little one.");
}

TEST_F(PlayerFlow, ASkipOnTheLastPageStartsTheExit) {
    CutSceneManager* player = start({{"DSIG12"}, "MainMenu", false, true});
    play(1.5);
    tap(dialogueOf(*player)->SkipButon.get());
    // The tap only clears Animating; the exit is taken up in the next frame, which sets loadScene.
    EXPECT_FALSE(player->Animating);
    EXPECT_FALSE(player->loadScene);
    frame();
    EXPECT_TRUE(player->loadScene);
    // Even an in-game player's music stops on a skip.
    play(0.6);
    EXPECT_FALSE(musicPlayer().isPlaying());
    // Fader 1 s, cover 1 s, then the scene.
    play(1.3);
    // 0.6 s and 1.3 s make 1.9 s, just short of the 2 s for fader and cover; the next 0.2 s passes
    // it.
    EXPECT_EQ(menuLoads, 0);
    play(0.2);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(PlayerFlow, AnInGamePlayerKeepsTheMusicAcrossPagesAndTheExit) {
    CutSceneManager* player = start({{"DSIG12"}, "", false, true});
    // A handle rather than the pointer, because the player's object is destroyed on the exit and
    // the handle then tests false.
    const engine::Handle<engine::Object> held(&player->object());
    for (int line = 0; line < 3; ++line) {
        play(1.1);
        tap(dialogueOf(*player)->NextButton.get());
    }
    play(1.5);
    EXPECT_FALSE(held);
    EXPECT_TRUE(musicPlayer().isPlaying());
    EXPECT_FALSE(musicFading());
}

TEST_F(PlayerFlow, TheExitHandsBackWhenNoSceneIsNamed) {
    CutSceneManager* player = start({{"DSIG07"}});
    const engine::Handle<engine::Object> held(&player->object());
    play(1.1);
    tap(dialogueOf(*player)->NextButton.get());
    frame();
    EXPECT_FALSE(gemsort::LevelSelection::LevelClicked);
    play(1 + kFrame);
    EXPECT_FALSE(held);
    EXPECT_EQ(menuLoads, 0);
    // Without the in-game flag the player takes the music down as it leaves.
    EXPECT_TRUE(musicFading());
}

TEST_F(PlayerFlow, TheExitLoadsTheNamedSceneBehindTheCover) {
    CutSceneManager* player = start({{"DSIG07"}, "GameLevel"});
    play(1.1);
    tap(dialogueOf(*player)->NextButton.get());
    frame();
    play(1);
    engine::ScreenGroup* cover = player->Fader->object().getComponentInChildren<engine::ScreenGroup>();
    EXPECT_EQ(player->Fader->alpha(), 1);
    EXPECT_EQ(player->object().getComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 0);
    play(0.5);
    // Halfway through its 1 s the cover is at 0.75, not 0.5, because the fade is eased and covers
    // most of its range early.
    EXPECT_NEAR(cover->alpha, 0.75, 0.05);
    play(0.5 + 2 * kFrame);
    EXPECT_EQ(puzzleLoads, 1);
}

TEST_F(PlayerFlow, PauseStopsTheRevealAndTheSoundAfterItsFade) {
    CutSceneManager* player = start({{"DSIG12"}, "", false, false, true});
    play(1.1);
    tap(dialogueOf(*player)->NextButton.get());
    // Stops 0.2 s into the 1 s reveal of the second line, so that the pause catches it half shown.
    play(0.2);
    press(engine::Key::P);
    // The pause takes hold once its dimmer has faded in.
    play(0.3);
    EXPECT_TRUE(player->PauseScreen);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(audioPaused());
    EXPECT_FALSE(player->object().getComponent<engine::PointerInput>()->enabled());
    EXPECT_EQ(player->PauseMenu->alpha, 0.5f);
    const std::string held = lineShown(*player);
    play(2);
    EXPECT_EQ(lineShown(*player), held);
    EXPECT_NE(held, "Stone pillars stood by it.");
    EXPECT_TRUE(player->animatingType);

    press(engine::Key::P);
    // The clock runs again with the key press itself; the flag, the sound and the pointer input
    // are checked after the 0.3 s that follow.
    EXPECT_EQ(world.time().timeScale, 1);
    play(0.3);
    EXPECT_FALSE(player->PauseScreen);
    EXPECT_FALSE(audioPaused());
    EXPECT_TRUE(player->object().getComponent<engine::PointerInput>()->enabled());
    play(1);
    EXPECT_EQ(lineShown(*player), "Stone pillars stood by it.");
}

TEST_F(PlayerFlow, AfterTheFirstResumeNewTweensIgnoreTheTimeScale) {
    start({{"DSIG12"}, "", false, false, true});
    press(engine::Key::P);
    play(0.3);
    press(engine::Key::P);
    play(0.3);
    engine::Object* probe = world.createObject("Probe");
    auto* image = probe->addComponent<engine::Image>();
    // With the clock stopped a scaled tween would never move, so reaching alpha 0 shows that this
    // one runs on unscaled time.
    world.time().timeScale = 0;
    engine::fade(*image, 0, 0.5f);
    play(0.5 + kFrame);
    EXPECT_EQ(image->alpha(), 0);
}

TEST_F(PlayerFlow, ThePagesOwnPauseStopsTimeAndItsMenuLeaves) {
    CutSceneManager* player = start({{"DSIG12"}, "GameLevel"});
    play(1.5);
    press(engine::Key::Escape);
    gemsort::DialogueContent* page = dialogueOf(*player);
    EXPECT_EQ(page->PauseMenu->alpha, 1);
    EXPECT_TRUE(page->PauseMenu->blocksInput);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(audioPaused());
    press(engine::Key::Escape);
    EXPECT_EQ(page->PauseMenu->alpha, 0);
    EXPECT_EQ(world.time().timeScale, 1);
    page->PauseToggle();
    // Called while paused, so leaving has to lift the pause itself; otherwise the menu would start
    // with a stopped clock.
    page->LoadMenu();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(audioPaused());
    EXPECT_FALSE(gemsort::LevelSelection::LevelClicked);
    play(3 * kFrame);
    EXPECT_EQ(menuLoads, 1);
}

} // namespace
} // namespace storytest
