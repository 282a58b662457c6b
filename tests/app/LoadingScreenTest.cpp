/*
 * Checks the loading cover and the component that loads a scene as it starts. LoadScreen plays the
 * loading sound and fades the cover in, ResetScreen fades it out silently and clears Loaded, and
 * setting animate triggers the showing from the next frame. Both fades take 0.3 s, so the tests
 * look halfway and at the end.
 */
#include "ShellFixture.h"

#include "platform/core/Argument.h"

#include "app/LoadScene.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace {

using shelltest::kFrame;

class LoadingScreenTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The cover's flags belong to the scene; the loading screen leaves them.
        cover->interactable = false;
        cover->blocksInput = false;
    }

    void expectFlagsUntouched() const {
        EXPECT_FALSE(cover->interactable);
        EXPECT_FALSE(cover->blocksInput);
    }
};

TEST_F(LoadingScreenTest, LoadScreenPlaysTheSoundAndFadesTheCoverIn) {
    loading->LoadScreen();
    EXPECT_EQ(firstPlayerClip(), "loading");
    EXPECT_TRUE(sound->SFXObjects[0]->isPlaying());
    // Half of the 0.3 s fade, where alpha must lie strictly between its ends; a cover that jumped
    // would fail here.
    stepSeconds(0.15);
    EXPECT_GT(cover->alpha, 0);
    EXPECT_LT(cover->alpha, 1);
    stepSeconds(0.15);
    EXPECT_FLOAT_EQ(cover->alpha, 1);
    expectFlagsUntouched();
}

TEST_F(LoadingScreenTest, ResetScreenFadesTheCoverOutAndClearsLoaded) {
    cover->alpha = 1;
    // Set by hand so that ResetScreen has something to clear.
    loading->Loaded = true;
    loading->ResetScreen();
    EXPECT_FALSE(loading->Loaded);
    EXPECT_EQ(firstPlayerClip(), "") << "leaving the cover is silent";
    stepSeconds(0.15);
    EXPECT_GT(cover->alpha, 0);
    EXPECT_LT(cover->alpha, 1);
    stepSeconds(0.15);
    EXPECT_FLOAT_EQ(cover->alpha, 0);
    expectFlagsUntouched();
}

TEST_F(LoadingScreenTest, AnimateShowsTheCoverAtTheNextFrameOnce) {
    // Setting the flag does nothing by itself. The next frame acts on it and clears it, which
    // keeps the showing from repeating.
    loading->animate = true;
    EXPECT_EQ(firstPlayerClip(), "");
    world.step(kFrame);
    EXPECT_FALSE(loading->animate);
    EXPECT_EQ(firstPlayerClip(), "loading");
    EXPECT_GT(cover->alpha, 0);
    // Empties the player, so a second showing during the next half second would leave its clip
    // there.
    sound->ResetSFX();
    stepSeconds(0.5);
    EXPECT_EQ(firstPlayerClip(), "") << "the sound is not played again";
    EXPECT_FLOAT_EQ(cover->alpha, 1);
}

TEST_F(LoadingScreenTest, OperationsFromData) {
    EXPECT_TRUE(loading->invokeOperation("LoadScreen", {}));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(cover->alpha, 1);
    EXPECT_TRUE(loading->invokeOperation("ResetScreen", {}));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(cover->alpha, 0);
    EXPECT_FALSE(loading->invokeOperation("Show", {}));
}

TEST_F(LoadingScreenTest, AMissingCoverOrSoundManagerIsLoggedAndSkipped) {
    loading->TopCloud = nullptr;
    world.destroy(managerObject);
    world.step(kFrame);
    // The manager's object is already destroyed; clearing the reference too leaves the loading
    // screen with no sound manager to use.
    loading->manageSound = nullptr;
    services.log.startCapture();
    loading->LoadScreen();
    loading->ResetScreen();
    // LoadScreen misses both the sound manager and the cover, ResetScreen only the cover because
    // it plays no sound: 2 + 1 = 3.
    EXPECT_EQ(services.log.stopCapture().size(), 3u);
    EXPECT_FALSE(loading->Loaded);
}

TEST_F(LoadingScreenTest, LoadSceneLoadsItsSceneAsItStarts) {
    // The scene name is set before the first frame, in which the component starts and asks for the
    // load. The scene is built in the second frame, with no second of waiting as in LoadLevel.
    world.createObject("Loader")->addComponent<gemsort::LoadScene>()->Scenename = "GameLevel";
    world.step(kFrame);
    EXPECT_TRUE(built.empty()) << "the load is asynchronous";
    world.step(kFrame);
    EXPECT_EQ(built, std::vector<std::string>{"GameLevel"});
}

} // namespace
