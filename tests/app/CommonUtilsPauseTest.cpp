/*
 * Checks how the shell pauses and resumes the game, and how it hides or removes a screen group
 * handed to it. PauseGame stops game time, holds the music and shows the group; UnPauseGame
 * reverses that and also deactivates ToHide when it is set. The tests call these methods directly
 * and by operation name, then read the time scale, the group's flags, the clip on the first sound
 * player and the recorded mix.
 */
#include "ShellFixture.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Argument.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace {

using shelltest::kFrame;

class CommonUtilsPauseTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pauseGroup = world.createObject("Pause")->addComponent<engine::ScreenGroup>();
        // Hidden from the start, so that the group showing up is the work of PauseGame.
        pauseGroup->hide();
    }

    // The three values must change together: a group at alpha 0 that still blocked input would
    // pass a check of alpha alone.
    void expectShown(bool shown) const {
        EXPECT_EQ(pauseGroup->alpha, shown ? 1 : 0);
        EXPECT_EQ(pauseGroup->interactable, shown);
        EXPECT_EQ(pauseGroup->blocksInput, shown);
    }

    // Belongs to the world. After TurnOffTutorial and a frame the object is gone and this pointer
    // must not be used.
    engine::ScreenGroup* pauseGroup = nullptr;
};

// In the puzzle scene and outside it.
class PauseSoundTest : public CommonUtilsPauseTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CommonUtilsPauseTest::SetUp();
        inPuzzle = GetParam();
        // The shell plays its button sounds only with a puzzle driver in the scene; without one
        // the same calls are silent.
        if (inPuzzle) {
            addPuzzleDriver();
        }
    }
    bool inPuzzle = false;
};

TEST_P(PauseSoundTest, PauseStopsTimeAndShowsTheGroup) {
    utils->PauseGame(*pauseGroup);
    EXPECT_EQ(world.time().timeScale, 0);
    expectShown(true);
    EXPECT_EQ(firstPlayerClip(), inPuzzle ? "clip 4" : "");
}

TEST_P(PauseSoundTest, UnPauseStartsTimeAndHidesTheGroup) {
    utils->PauseGame(*pauseGroup);
    // Pausing and resuming play the same clip, so the player is cleared first; otherwise the clip
    // left by the pause would satisfy the last check.
    sound->ResetSFX();
    utils->UnPauseGame(*pauseGroup);
    EXPECT_EQ(world.time().timeScale, 1);
    expectShown(false);
    EXPECT_EQ(firstPlayerClip(), inPuzzle ? "clip 4" : "");
}

TEST_P(PauseSoundTest, PlaySoundPlaysTheButtonSound) {
    utils->PlaySound();
    EXPECT_EQ(firstPlayerClip(), inPuzzle ? "clip 8" : "");
}

INSTANTIATE_TEST_SUITE_P(InPuzzle, PauseSoundTest, ::testing::Bool());

// What the pause does to the mix: the music holds while the group is up and
// plays on after it; the menu's way out lifts every hold as well.
TEST_F(CommonUtilsPauseTest, TheMusicHoldsWhilePausedAndPlaysOnAfter) {
    // Records from here on, and the times given to rms and peak count from this point. Each phase
    // lasts 0.5 s and each window opens 0.1 s into its phase, so the change itself is not
    // measured: the first pause starts at 0.5 s and is read from 0.6 to 1.0.
    audiotest::MixCapture capture(world.subsystem<engine::AudioSystem>().mixer());
    const double musicLevel = 0.5 * gemsort::SoundManager::kMusicLevel;
    stepSeconds(0.5);
    EXPECT_NEAR(capture.rms(0.1, 0.5), musicLevel, 1e-4);
    utils->PauseGame(*pauseGroup);
    stepSeconds(0.5);
    EXPECT_EQ(capture.peak(0.6, 1.0), 0);
    utils->UnPauseGame(*pauseGroup);
    stepSeconds(0.5);
    EXPECT_NEAR(capture.rms(1.1, 1.5), musicLevel, 1e-4);

    utils->PauseGame(*pauseGroup);
    // A second hold, on the whole mixer, on top of the one PauseGame made. LoadMenu must lift both
    // for the mix to be heard again.
    world.subsystem<engine::AudioSystem>().mixer().setPaused(true);
    stepSeconds(0.5);
    EXPECT_EQ(capture.peak(1.6, 2.0), 0);
    utils->LoadMenu("LevelSelect");
    stepSeconds(0.5);
    // The music, until the cover is up and it fades, with the loading sound.
    EXPECT_NEAR(capture.rms(2.1, 2.5), musicLevel + 0.5, 1e-4);
}

TEST_F(CommonUtilsPauseTest, UnPauseDeactivatesToHideOnlyWhenSet) {
    engine::Object* bystander = world.createObject("Bystander");
    utils->PauseGame(*pauseGroup);
    utils->UnPauseGame(*pauseGroup);
    // Both checks guard against an unset ToHide being taken for some other object, the shell's own
    // included.
    EXPECT_TRUE(bystander->activeSelf()) << "with ToHide unset nothing else changes";
    EXPECT_TRUE(utilsObject->activeSelf());

    engine::Object* overlay = world.createObject("Overlay");
    utils->ToHide = overlay;
    utils->PauseGame(*pauseGroup);
    utils->UnPauseGame(*pauseGroup);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(bystander->activeSelf());
}

TEST_F(CommonUtilsPauseTest, PausedGameTimeStandsStill) {
    utils->PauseGame(*pauseGroup);
    const double pausedAt = world.time().time;
    stepSeconds(1);
    // Exact equality: at scale 0 not even a rounding error may be added. The resumed second is a
    // sum of many frame steps, so it is compared with a tolerance.
    EXPECT_EQ(world.time().time, pausedAt);
    utils->UnPauseGame(*pauseGroup);
    stepSeconds(1);
    EXPECT_NEAR(world.time().time, pausedAt + 1, 1e-6);
}

TEST_F(CommonUtilsPauseTest, TurnOffTutorialRemovesTheGroup) {
    pauseGroup->show();
    utils->TurnOffTutorial(*pauseGroup);
    // Hiding takes effect at once, while the removal is checked a frame later. The group is
    // therefore read before the step, and afterwards only looked up by name.
    EXPECT_EQ(pauseGroup->alpha, 0);
    EXPECT_FALSE(pauseGroup->blocksInput);
    world.step(kFrame);
    EXPECT_EQ(world.findByName("Pause"), nullptr);
}

TEST_F(CommonUtilsPauseTest, DataPassesTheGroupsObject) {
    // Data carries a handle to the object, not to its screen group; the operation finds the group
    // on that object.
    const engine::Argument group{engine::Handle<engine::Object>(&pauseGroup->object())};
    EXPECT_TRUE(utils->invokeOperation("PauseGame", group));
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(utils->invokeOperation("UnPauseGame", group));
    EXPECT_EQ(world.time().timeScale, 1);

    // An object without a screen group, or none at all, is refused.
    services.log.startCapture();
    // Three refusals follow: an object without a group, no argument at all, and an unknown name.
    // Each returns false and logs one line, and the lines are matched in this order.
    EXPECT_FALSE(
        utils->invokeOperation("PauseGame", engine::Argument{engine::Handle<engine::Object>(utilsObject)}));
    EXPECT_FALSE(utils->invokeOperation("TurnOffTutorial", {}));
    EXPECT_FALSE(utils->invokeOperation("NoSuchOperation", {}));
    const auto logged = services.log.stopCapture();
    // Must hold before the entries are indexed, hence an assertion that ends the test.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("CommonUtils.PauseGame takes an object with a ScreenGroup"), std::string::npos)
        << logged[0];
    EXPECT_NE(
        logged[1].find("CommonUtils.TurnOffTutorial takes an object with a ScreenGroup, given no argument"),
        std::string::npos)
        << logged[1];
    EXPECT_NE(logged[2].find("CommonUtils has no operation \"NoSuchOperation\""), std::string::npos)
        << logged[2];
    EXPECT_EQ(world.time().timeScale, 1) << "no group, no pause";
}

} // namespace
