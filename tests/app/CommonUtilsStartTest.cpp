#include "ShellFixture.h"

#include "base/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

#include <fstream>
#include <memory>
#include <thread>

namespace {

using engine::AnalyticsClient;
using engine::SocialClient;
using shelltest::kFrame;

class CommonUtilsStartTest : public shelltest::ShellTest {
protected:
    // A second shell object, as the next scene brings it; started by one frame.
    gemsort::CommonUtils* addUtils() {
        auto* made = world.createObject("CommonUtils 2")->addComponent<gemsort::CommonUtils>();
        world.step(kFrame);
        AnalyticsClient::waitForChecks();
        return made;
    }
};

TEST_F(CommonUtilsStartTest, TheSocialClientComesUpOnceAndHearsEveryActivation) {
    EXPECT_TRUE(SocialClient::isInitialized());
    EXPECT_EQ(SocialClient::activations(), 1) << "reported when its initialisation completed";
    addUtils();
    EXPECT_EQ(SocialClient::activations(), 2) << "already up: reported at once";
}

TEST_F(CommonUtilsStartTest, ASocialClientThatStaysDownIsLoggedOnce) {
    SocialClient::reset();
    SocialClient::setOffline(true);
    engine::Log::startCapture();
    world.createObject("CommonUtils 2")->addComponent<gemsort::CommonUtils>();
    const auto logged = engine::Log::stopCapture();
    EXPECT_EQ(logged, std::vector<std::string>{"social network not initialised"});
    EXPECT_EQ(SocialClient::activations(), 0);
    world.step(kFrame);
}

TEST_F(CommonUtilsStartTest, AnalyticsCollectsOnlyWhenItsFolderIsUsable) {
    EXPECT_TRUE(AnalyticsClient::collectionEnabled()) << "the fixture's folder is usable";

    AnalyticsClient::setCollectionEnabled(false);
    std::ofstream(folder.path() / "plain-file") << "x";
    engine::Application::setPersistentDataPath(folder.path() / "plain-file" / "data");
    engine::Log::startCapture();
    addUtils();
    const auto logged = engine::Log::stopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("dependencies of the analytics service"), std::string::npos) << logged[0];
    EXPECT_NE(
        logged[0].find(std::to_string(static_cast<int>(AnalyticsClient::DependencyStatus::FolderMissing))),
        std::string::npos)
        << logged[0];
    EXPECT_FALSE(AnalyticsClient::collectionEnabled());
}

TEST_F(CommonUtilsStartTest, TheTutorialButtonShowsOnceTheTutorialWasDone) {
    struct Case {
        const char* what;
        bool done;
    };
    for (const Case c : {Case{"fresh install", false}, Case{"tutorial done", true}}) {
        SCOPED_TRACE(c.what);
        if (c.done) {
            gemsort::PrefKeys::showSkip.set(0);
        }
        auto* holder = world.createObject("Settings shell");
        auto* button = world.createObject("Tutorial", holder)->addComponent<engine::Button>();
        button->object().setActive(!c.done);
        holder->addComponent<gemsort::CommonUtils>()->tutorialButton = button;
        world.step(kFrame);
        EXPECT_EQ(button->object().activeSelf(), c.done);
    }
}

TEST_F(CommonUtilsStartTest, ThePuzzleDriverIsTakenAtStartWhenUnset) {
    gemsort::PuzzleDriver* driver = addPuzzleDriver();
    EXPECT_EQ(addUtils()->gamemanager.get(), driver);
}

} // namespace

// The status action runs on the worker and needs no world at all: it may
// arrive after the scene that asked is gone.
TEST(AnalyticsStatusAction, TouchesNoGameState) {
    ASSERT_EQ(engine::World::current(), nullptr);
    struct Case {
        AnalyticsClient::DependencyStatus status;
        bool collecting;
        std::size_t lines;
    };
    for (const Case c : {Case{AnalyticsClient::DependencyStatus::Available, true, 0},
                         Case{AnalyticsClient::DependencyStatus::FileNotWritable, false, 1}}) {
        AnalyticsClient::setCollectionEnabled(false);
        engine::Log::startCapture();
        std::thread worker(gemsort::CommonUtils::OnAnalyticsStatus, c.status);
        worker.join();
        EXPECT_EQ(engine::Log::stopCapture().size(), c.lines);
        EXPECT_EQ(AnalyticsClient::collectionEnabled(), c.collecting);
    }
    AnalyticsClient::setCollectionEnabled(false);
}

TEST(AnalyticsStatusAction, ArrivesSafelyAfterTheSceneIsGone) {
    servicestest::TempFolder folder;
    engine::Application::setPersistentDataPath(folder.path());
    AnalyticsClient::setCollectionEnabled(false);
    {
        engine::World world;
        world.createObject("CommonUtils")->addComponent<gemsort::CommonUtils>();
        world.step(shelltest::kFrame);
    }
    AnalyticsClient::waitForChecks();
    EXPECT_TRUE(AnalyticsClient::collectionEnabled());
    AnalyticsClient::setCollectionEnabled(false);
    engine::SocialClient::reset();
}
