/*
 * Checks what a shell object does as it comes up: it brings up or notifies the social client, has
 * the analytics dependencies checked, and sets up its tutorial button and puzzle driver. The
 * fixture has already started one shell, so most tests add a second and compare the state before
 * and after. The analytics status arrives on a worker thread, possibly after the world is gone, so
 * the last tests run that action without a world or outlive one.
 */
#include "ShellFixture.h"

#include "base/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Status = engine::AnalyticsClient::DependencyStatus;
using shelltest::kFrame;

class CommonUtilsStartTest : public shelltest::ShellTest {
protected:
    // A second shell object, as the next scene brings it; started by one frame.
    gemsort::CommonUtils* addUtils() {
        auto* made = world.createObject("CommonUtils 2")->addComponent<gemsort::CommonUtils>();
        world.step(kFrame);
        // The check finishes on another thread; without waiting, the caller could read the
        // collection flag or the log too early.
        services.analytics.waitForChecks();
        return made;
    }
};

TEST_F(CommonUtilsStartTest, TheSocialClientComesUpOnceAndHearsEveryActivation) {
    EXPECT_TRUE(services.social.isInitialized());
    EXPECT_EQ(services.social.activations(), 1) << "reported when its initialisation completed";
    addUtils();
    EXPECT_EQ(services.social.activations(), 2) << "already up: reported at once";
}

// A run whose social client cannot come up: the shell says so once.
TEST(CommonUtilsSocialDown, ASocialClientThatStaysDownIsLoggedOnce) {
    servicestest::TempFolder folder;
    engine::Services services({.persistentPath = folder.path()});
    // Must come before the shell is added: the failure is logged while the component is being
    // added, as the capture ends before any frame is stepped.
    services.social.setOffline(true);
    engine::World world(services);
    services.log.startCapture();
    world.createObject("CommonUtils")->addComponent<gemsort::CommonUtils>();
    const auto logged = services.log.stopCapture();
    EXPECT_EQ(logged, std::vector<std::string>{"social network not initialised"});
    EXPECT_EQ(services.social.activations(), 0);
    world.step(kFrame);
}

TEST_F(CommonUtilsStartTest, AnalyticsCollectsOnlyWhenItsFolderIsUsable) {
    EXPECT_TRUE(services.analytics.collectionEnabled()) << "the fixture's folder is usable";

    // The fixture's shell has switched collection on. Starting from off means that only the second
    // shell's check could turn it on again.
    services.analytics.setCollectionEnabled(false);
    std::ofstream(folder.path() / "plain-file") << "x";
    // A folder cannot exist below a plain file, so this path is unusable whatever rights the user
    // running the test has.
    services.app.setPersistentDataPath(folder.path() / "plain-file" / "data");
    services.log.startCapture();
    addUtils();
    const auto logged = services.log.stopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("dependencies of the analytics service"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(std::to_string(static_cast<int>(Status::FolderMissing))), std::string::npos)
        << logged[0];
    EXPECT_FALSE(services.analytics.collectionEnabled());
}

TEST_F(CommonUtilsStartTest, TheTutorialButtonShowsOnceTheTutorialWasDone) {
    struct Case {
        const char* what;
        bool done;
    };
    // The order matters: the preference written for the second case stays in the store, so the
    // fresh install has to run first.
    for (const Case c : {Case{"fresh install", false}, Case{"tutorial done", true}}) {
        SCOPED_TRACE(c.what);
        if (c.done) {
            gemsort::PrefKeys::showSkip.set(services.prefs, 0);
        }
        auto* holder = world.createObject("Settings shell");
        auto* button = world.createObject("Tutorial", holder)->addComponent<engine::Button>();
        // The button starts in the opposite of the expected state, so a shell that leaves it alone
        // fails in both cases.
        button->object().setActive(!c.done);
        // Set before the first frame, because the shell reads the field when it starts.
        holder->addComponent<gemsort::CommonUtils>()->tutorialButton = button;
        world.step(kFrame);
        EXPECT_EQ(button->object().activeSelf(), c.done);
    }
}

TEST_F(CommonUtilsStartTest, ThePuzzleDriverIsTakenAtStartWhenUnset) {
    gemsort::PuzzleDriver* driver = addPuzzleDriver();
    // The driver was added first and the new shell's field left unset, so the one frame in
    // addUtils is enough to find it.
    EXPECT_EQ(addUtils()->gamemanager.get(), driver);
}

} // namespace

// The status action runs on the worker and needs no world at all: it may
// arrive after the scene that asked is gone. It reaches only the services it
// is given.
TEST(AnalyticsStatusAction, TouchesNoGameState) {
    // The status reported, whether collection must be on afterwards, and how many lines must be
    // logged.
    struct Case {
        Status status;
        bool collecting;
        std::size_t lines;
    };
    for (const Case c : {Case{Status::Available, true, 0}, Case{Status::FileNotWritable, false, 1}}) {
        // New services for each case, so the collection switched on by the first cannot leak into
        // the second.
        engine::Services services;
        services.log.setQuiet(true);
        services.log.startCapture();
        // std::thread copies its arguments unless told otherwise; std::ref makes the worker act on
        // the same services that are read below.
        std::thread worker(gemsort::CommonUtils::OnAnalyticsStatus, std::ref(services), c.status);
        // Joined before anything is read, so the checks do not race with the worker.
        worker.join();
        EXPECT_EQ(services.log.stopCapture().size(), c.lines);
        EXPECT_EQ(services.analytics.collectionEnabled(), c.collecting);
    }
}

TEST(AnalyticsStatusAction, ArrivesSafelyAfterTheSceneIsGone) {
    servicestest::TempFolder folder;
    engine::Services services({.persistentPath = folder.path()});
    {
        engine::World world(services);
        world.createObject("CommonUtils")->addComponent<gemsort::CommonUtils>();
        world.step(shelltest::kFrame);
    }
    // The world ended with the block above, while the services and the folder live on. The check
    // may finish before or after that point, and collection must come on either way.
    services.analytics.waitForChecks();
    EXPECT_TRUE(services.analytics.collectionEnabled());
}
