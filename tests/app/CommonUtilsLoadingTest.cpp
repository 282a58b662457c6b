/*
 * Steps a world through the shell's scene loads and checks what happens before, during and after
 * each one. LoadMenu, LoadLevel and LoadTutorial raise the loading cover and build their scene
 * about one second of game time later, while LoadAsync starts the load without that wait. The
 * tests step to just before and just after a deadline and read the list of scenes built, the
 * cover's alpha, the music volume and the stored preferences. ExitGame is checked last, as a
 * request to quit.
 */
#include "ShellFixture.h"

#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Argument.h"
#include "platform/services/Services.h"

namespace {

using shelltest::kFrame;

class CommonUtilsLoadingTest : public shelltest::ShellTest {};

TEST_F(CommonUtilsLoadingTest, LoadMenuFromAPausedPuzzle) {
    addPuzzleDriver();
    // Stopped time, a paused mixer and a set LevelClicked are what a paused puzzle can leave
    // behind; LoadMenu has to undo all three before its wait begins.
    world.time().timeScale = 0;
    world.subsystem<engine::AudioSystem>().mixer().setPaused(true);
    gemsort::LevelSelection::LevelClicked = true;
    const float musicLevel = music->volume();
    ASSERT_FLOAT_EQ(musicLevel, gemsort::SoundManager::kMusicLevel);

    // The argument is the menu screen to store in curMenuScreen, not a scene: the scene built
    // further down is MainMenu.
    utils->LoadMenu("LevelSelect");
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(world.subsystem<engine::AudioSystem>().mixer().paused());
    EXPECT_FALSE(gemsort::LevelSelection::LevelClicked);
    EXPECT_EQ(gemsort::PrefKeys::curMenuScreen.get(services.prefs), "LevelSelect");
    EXPECT_EQ(firstPlayerClip(), "loading");
    EXPECT_TRUE(sound->SFXObjects[0]->isPlaying());

    world.step(kFrame);
    EXPECT_GT(cover->alpha, 0) << "the cover comes at once";
    // One frame has already been stepped, so this brings the time since the call to 0.3 s, when
    // the cover is full.
    stepSeconds(0.3 - kFrame);
    EXPECT_FLOAT_EQ(cover->alpha, 1);

    // The music plays on at its level for the whole second of cover.
    stepSeconds(0.95 - 0.3);
    // 0.3 + 0.65 = 0.95 s since the call, just short of the second.
    EXPECT_FLOAT_EQ(music->volume(), musicLevel);
    EXPECT_TRUE(built.empty());

    // Now 1.05 s since the call, just past the second: the scene is built and the fade has begun.
    stepSeconds(0.1);
    EXPECT_LT(music->volume(), musicLevel) << "the music fades once the second is over";
    EXPECT_EQ(built, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(world.activeSceneName(), "MainMenu");

    stepSeconds(gemsort::SoundManager::kMusicStopSeconds);
    EXPECT_FALSE(music->isPlaying());
}

// With and without a loading screen in the scene.
class LoadLevelTest : public CommonUtilsLoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadLevelTest, TheSceneLoadsOneSecondOfGameTimeLater) {
    const bool withLoadingScreen = GetParam();
    const engine::Handle<engine::ScreenGroup> shownCover(cover);
    // The frame stepped after the removal comes before LoadLevel is called, so the shell meets a
    // world without a loading screen.
    if (!withLoadingScreen) {
        world.destroy(world.findByName("LoadingScreen"));
        world.step(kFrame);
    }
    utils->LoadLevel("GameLevel");
    // The loading sound comes with the loading screen; without one the load is silent but takes
    // equally long.
    EXPECT_EQ(firstPlayerClip(), withLoadingScreen ? "loading" : "");

    stepSeconds(0.95);
    ASSERT_TRUE(built.empty());
    if (withLoadingScreen) {
        EXPECT_FLOAT_EQ(shownCover->alpha, 1);
    }
    stepSeconds(0.1);
    EXPECT_EQ(built, std::vector<std::string>{"GameLevel"});
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, LoadLevelTest, ::testing::Bool());

TEST_F(CommonUtilsLoadingTest, TheWaitStandsStillWhileTimeIsStopped) {
    world.time().timeScale = 0;
    utils->LoadLevel("GameLevel");
    // Three stepped seconds would be ample for the load if the wait ran on real time. Once time
    // runs again the whole second is still due, hence 1.05 s below.
    stepSeconds(3);
    EXPECT_TRUE(built.empty());
    world.time().timeScale = 1;
    stepSeconds(1.05);
    EXPECT_EQ(built, std::vector<std::string>{"GameLevel"});
}

TEST_F(CommonUtilsLoadingTest, LoadTutorialLogsAndStoresBeforeTheCoverShows) {
    services.analytics.setCollectionEnabled(true);
    utils->LoadTutorial("Tutorial");

    // No frame has been stepped since the call, so everything checked down to the sound happened
    // inside LoadTutorial itself.
    EXPECT_EQ(cover->alpha, 0) << "nothing is drawn yet";
    const auto events = eventLines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "Settings_Screen");
    EXPECT_EQ(events[0]["parameter"], "Tutorial_Clicked");
    EXPECT_EQ(events[0]["value"], 1);
    EXPECT_EQ(gemsort::PrefKeys::curMenuScreen.get(services.prefs), "Settings");
    EXPECT_EQ(firstPlayerClip(), "loading");

    stepSeconds(1.05);
    EXPECT_EQ(built, std::vector<std::string>{"Tutorial"});
}

TEST_F(CommonUtilsLoadingTest, OperationsFromDataTakeTheSceneName) {
    // The operation's name, the scene it must build and the value curMenuScreen must read
    // afterwards.
    struct Case {
        const char* operation;
        const char* scene;
        const char* menuScreen;
    };
    for (const Case c :
         {Case{"LoadLevel", "GameLevel", "MainMenu"}, Case{"LoadTutorial", "Tutorial", "Settings"},
          Case{"LoadMenu", "MainMenu", "Settings"}}) {
        SCOPED_TRACE(c.operation);
        // LoadTutorial and LoadMenu both expect "Settings", so a value left by the case before
        // would hide a store that was not made.
        services.prefs.deleteAll();
        built.clear();
        // A load can take the shell object away with the old scene, so it is looked up by name
        // each round and made anew when gone, rather than reached through the fixture's pointer.
        engine::Object* holder = world.findByName("CommonUtils");
        if (!holder) {
            holder = world.createObject("CommonUtils");
            holder->addComponent<gemsort::CommonUtils>();
        }
        // LoadMenu takes a menu screen; the other two take the scene itself.
        const std::string argument = std::string(c.operation) == "LoadMenu" ? "Settings" : c.scene;
        EXPECT_TRUE(holder->getComponent<gemsort::CommonUtils>()->invokeOperation(
            c.operation, engine::Argument{argument}));
        stepSeconds(1.05);
        EXPECT_EQ(built, std::vector<std::string>{c.scene});
        EXPECT_EQ(gemsort::PrefKeys::curMenuScreen.get(services.prefs), c.menuScreen);
    }
}

// Waits in a routine of its own for a load the shell started.
class LoadWaiter : public engine::Behaviour<LoadWaiter> {
public:
    static constexpr const char* kTypeName = "LoadWaiter";
    // Stays 0 until the awaited load is done.
    long long doneFrame = 0;

    // The scene name is taken by value so that the coroutine owns it. After the await only the
    // waiter's own members are used, as the load may have removed the shell object behind utils.
    engine::Routine waitFor(gemsort::CommonUtils& utils, std::string scene) {
        co_await utils.LoadAsync(std::move(scene));
        doneFrame = world().time().frameCount;
    }
};

TEST_F(CommonUtilsLoadingTest, LoadAsyncEndsOnceTheLoadIsDone) {
    engine::Object* waiterObject = world.createObject("Waiter");
    // Without this the load would remove the waiter together with its routine.
    world.keepAcrossLoads(waiterObject);
    auto* waiter = waiterObject->addComponent<LoadWaiter>();
    const long long asked = world.time().frameCount;
    waiter->startRoutine(waiter->waitFor(*utils, "GameLevel"));

    world.step(kFrame);
    EXPECT_EQ(built, std::vector<std::string>{"GameLevel"});
    EXPECT_EQ(waiter->doneFrame, 0) << "the load completes at the end of the frame";
    world.step(kFrame);
    // If the call is made in frame N, the scene is built in frame N + 1 and the routine resumes in
    // frame N + 2.
    EXPECT_EQ(waiter->doneFrame, asked + 2);
}

TEST_F(CommonUtilsLoadingTest, ExitGameAsksToQuit) {
    EXPECT_FALSE(services.app.quitRequested());
    EXPECT_TRUE(utils->invokeOperation("ExitGame", {}));
    EXPECT_TRUE(services.app.quitRequested());
}

} // namespace
