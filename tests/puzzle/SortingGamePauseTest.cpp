#include "PuzzleSceneFixture.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/InputRouter.h"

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

    for (bool* flag : {&game->gameEnded, &game->CutSceneStarted}) {
        *flag = true;
        world.applicationPause(true);
        EXPECT_EQ(popup->alpha, 0);
        EXPECT_EQ(world.time().timeScale, 1);
        *flag = false;
    }
}

TEST_F(PuzzlePause, LeavingAfterTheLevelCompleteDisplayEndsTheBackgroundPause) {
    game->CheckLoading();
    EXPECT_TRUE(game->gameEnded);
    world.applicationPause(true);
    EXPECT_EQ(popup->alpha, 0);
}

} // namespace
} // namespace gemsort::testing_scene
