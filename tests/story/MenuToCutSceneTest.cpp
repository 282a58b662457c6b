/*
 * Checks how a cutscene asked for in the menu gets from the stored preferences onto the screen. A
 * request is a holder name plus a flag; CheckForUpdate() notices it, and the next world step
 * either creates the holder over the hidden menu or, when no such resource exists, goes on where
 * it would have led. DeleteCutScene() undoes the first case. LauncherTest keeps the scene set-up
 * in build() and not in the constructor, so a test can store a request before the launcher starts.
 * MissingHolder runs the second case over a table of names.
 */
#include "platform/services/TempFolder.h"

#include "app/LoadingScreen.h"
#include "base/PrefKeys.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/ScreenGroup.h"
#include "story/CutSceneHolders.h"
#include "story/CutSceneMenu.h"
#include "story/MenuToCutScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using gemsort::MenuToCutScene;
namespace PrefKeys = gemsort::PrefKeys;

constexpr double kFrame = 1.0 / 60;

// The menu manager as the launcher sees it: it counts the calls.
class CountingMenu : public engine::Behaviour<CountingMenu, gemsort::CutSceneMenu> {
public:
    static constexpr const char* kTypeName = "CountingMenu";
    int turnedOff = 0;
    void TurnOffLevelSelect() override { ++turnedOff; }
};

// A menu scene: the launcher and a counting menu manager on the menu
// manager's object, the menu's root, the loading screen with its cover up,
// and an assets folder with one cutscene holder, "Village_2_click". The
// scenes the launcher may load record that they were asked for.
class LauncherTest : public ::testing::Test {
protected:
    static constexpr const char* kHolder = "Village_2_click";

    LauncherTest() {
        const auto holders = folder.path() / "Resources" / "CutSceneHolder";
        std::filesystem::create_directories(holders);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement. The name inside differs from the file name, which lets a test tell which of
        // the two the holder ends up with.
        std::ofstream(holders / (std::string(kHolder) + ".json"))
            << R"({"name": "HolderFile", "tag": "CutScene", "children": [{"name": "Page"}]})";
        for (const char* scene : {"MainMenu", "GameLevel", "Tutorial"}) {
            world.registerScene(scene, [this, scene](engine::World&) { loaded.emplace_back(scene); });
        }
        services.log.setQuiet(true);
        services.log.startCapture();
    }

    // The scene as the menu starts it; keys stored before this are kept.
    void build() {
        engine::Object* screenObject = world.createObject("LoadingScreen");
        loading = screenObject->addComponent<gemsort::LoadingScreen>();
        cover = world.createObject("TopCloud", screenObject)->addComponent<engine::ScreenGroup>();
        loading->TopCloud = cover;
        loading->Loaded = true;
        menuRoot = world.createObject("Screens");
        engine::Object* managerObject = world.createObject("MainMenuManagerObj");
        launcher = managerObject->addComponent<MenuToCutScene>();
        menu = managerObject->addComponent<CountingMenu>();
        launcher->MenuScene = menuRoot->handle();
        // The first step runs the launcher's start, which stores the empty request and finds the
        // loading screen, so everything must be in place before it.
        world.step(kFrame);
    }

    void request(const std::string& holder) {
        // Storing both keys launches nothing by itself; a test still has to call CheckForUpdate()
        // and step the world.
        PrefKeys::CutSceneName.set(services.prefs, holder);
        PrefKeys::LoadCutScene.set(services.prefs, 1);
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }

    // Cutscene holders at the top of the scene, by name.
    std::vector<std::string> holdersShown() const {
        std::vector<std::string> names;
        // Only objects at the top of the world count, so the holder's own child is not listed and
        // a holder placed under another object would be missed.
        for (const auto& root : world.roots()) {
            if (root->tag() == "CutScene") {
                names.push_back(root->name());
            }
        }
        return names;
    }

    // Declaration order matters for the first three members: services reads the folder's path and
    // world needs services, so each is built after what it uses and destroyed before it.
    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = folder.path()}};
    engine::World world{services};
    std::vector<std::string> loaded;
    gemsort::LoadingScreen* loading = nullptr;
    engine::ScreenGroup* cover = nullptr;
    engine::Object* menuRoot = nullptr;
    MenuToCutScene* launcher = nullptr;
    CountingMenu* menu = nullptr;
};

TEST_F(LauncherTest, StartStoresAnEmptyRequestWhereThereIsNone) {
    build();
    // The fallback of -1 would come back if the key were absent, so 0 proves that it was stored.
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs, -1), 0);
    EXPECT_TRUE(PrefKeys::CutSceneName.isPresent(services.prefs));
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), "");
    // build() never sets this handle, so the launcher has to find the loading screen itself.
    EXPECT_EQ(launcher->Loading.get(), loading);
}

TEST_F(LauncherTest, StartLeavesAStoredRequestAlone) {
    request(kHolder);
    build();
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), kHolder);
    EXPECT_TRUE(holdersShown().empty());
}

TEST_F(LauncherTest, AStoredRequestWaitsForALauncherToAsk) {
    build();
    request(kHolder);
    stepFrames(10);
    EXPECT_TRUE(holdersShown().empty());
    EXPECT_EQ(menu->turnedOff, 0);

    // The call only raises LoadCScene; the holder is created when the world steps.
    launcher->CheckForUpdate();
    EXPECT_TRUE(holdersShown().empty()) << "the holder comes at the next frame";
    world.step(kFrame);
    EXPECT_EQ(holdersShown(), std::vector<std::string>{kHolder});
}

TEST_F(LauncherTest, CheckForUpdateIgnoresAClearedRequest) {
    build();
    // Only the name is stored. The flag is still the 0 written at the launcher's start, and it is
    // the flag that decides.
    PrefKeys::CutSceneName.set(services.prefs, kHolder);
    launcher->CheckForUpdate();
    stepFrames(2);
    EXPECT_FALSE(launcher->LoadCScene);
    EXPECT_TRUE(holdersShown().empty());
}

TEST_F(LauncherTest, TheHolderPlaysOverAHiddenMenu) {
    build();
    request(kHolder);
    launcher->CheckForUpdate();
    world.step(kFrame);

    ASSERT_EQ(holdersShown(), std::vector<std::string>{kHolder}) << "named after the resource, not its file";
    EXPECT_EQ(launcher->Cutscene->name(), kHolder);
    EXPECT_EQ(launcher->Cutscene->parent(), nullptr);
    EXPECT_FALSE(menuRoot->activeSelf());
    EXPECT_EQ(launcher->ToLoad, kHolder);
    // The flag is cleared once the holder exists, so another CheckForUpdate() would not launch the
    // same request again.
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), kHolder) << "the name stays until the holder goes";
    EXPECT_EQ(menu->turnedOff, 1);
    EXPECT_FALSE(launcher->LoadCScene);
    EXPECT_FALSE(loading->Loaded);
    // Thirty frames of 1/60 s make 0.5 s, enough for the 0.3 s fade to finish.
    stepFrames(30);
    EXPECT_FLOAT_EQ(cover->alpha, 0.0f) << "the loading cover lifts over 0.3 s";
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LauncherTest, DeletingTheHolderGivesTheMenuBackAndClearsTheRequest) {
    build();
    request(kHolder);
    launcher->CheckForUpdate();
    world.step(kFrame);
    launcher->DeleteCutScene();
    world.step(kFrame);

    EXPECT_TRUE(holdersShown().empty());
    EXPECT_TRUE(menuRoot->activeSelf());
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 0);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), "");
}

TEST_F(LauncherTest, DeletingWithoutAHolderChangesNothing) {
    build();
    request(kHolder);
    menuRoot->setActive(false);
    launcher->DeleteCutScene();
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), kHolder);
    EXPECT_FALSE(menuRoot->activeSelf());
}

TEST_F(LauncherTest, AnEmptyNameCreatesNothingButStillLiftsTheCoverAndTurnsTheMapOff) {
    build();
    request("");
    launcher->CheckForUpdate();
    world.step(kFrame);
    EXPECT_TRUE(holdersShown().empty());
    EXPECT_TRUE(menuRoot->activeSelf());
    EXPECT_EQ(menu->turnedOff, 1);
    EXPECT_FALSE(loading->Loaded);
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 1) << "nothing was created to clear it";
}

TEST_F(LauncherTest, TheIntroRequestIsTheFirstPlaysOpening) {
    build();
    PrefKeys::showTutorial.set(services.prefs, 1);
    // This sets the launch in motion without a CheckForUpdate(). No world step follows, so the
    // request can still be read before it is used up.
    launcher->LoadIntroStuffs();
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), "01CutScene_Intro");
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), "LevelSelect");
    EXPECT_EQ(PrefKeys::showTutorial.get(services.prefs, -1), 0);
    EXPECT_TRUE(launcher->LoadCScene);
}

// A holder the game does not ship yet: the request is dropped with one log
// line and the story goes on where the holder would have led.
struct MissingHolderCase {
    // Becomes the test's suffix through the lambda below, so GoogleTest needs it to be unique and
    // made of letters, digits or underscores.
    const char* name;
    const char* holder;
    // The scene loaded instead, or none when the menu stays as it is.
    std::optional<std::string> scene;
};

class MissingHolder : public LauncherTest, public ::testing::WithParamInterface<MissingHolderCase> {};

TEST_P(MissingHolder, GoesOnWhereTheHolderWouldHaveLed) {
    const MissingHolderCase& c = GetParam();
    build();
    // The cover is raised fully first, so that the checks below can tell a cover that lifts from
    // one that was never up.
    loading->LoadScreen();
    stepFrames(30);
    ASSERT_FLOAT_EQ(cover->alpha, 1.0f);
    const auto logged = services.log.captured().size();

    request(c.holder);
    launcher->CheckForUpdate();
    world.step(kFrame);

    EXPECT_TRUE(holdersShown().empty());
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 0);
    const auto& lines = services.log.captured();
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_NE(lines.back().find(c.holder), std::string::npos) << lines.back();
    if (c.scene) {
        EXPECT_EQ(menu->turnedOff, 1);
        EXPECT_TRUE(loading->Loaded) << "the next scene comes up behind the cover";
        // The step before has only asked for the scene; this one enters it.
        world.step(kFrame);
        EXPECT_EQ(loaded, std::vector<std::string>{*c.scene});
    } else {
        EXPECT_EQ(menu->turnedOff, 0) << "the map stays on show";
        EXPECT_TRUE(menuRoot->activeSelf());
        stepFrames(30);
        EXPECT_TRUE(loaded.empty());
        EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
    }
}

// Villages 1 and 8 lead to the game level, while 9 is not a known holder and leaves the menu as it
// is. Village_8_ENDGAME also stays in the menu, so the start of the name alone does not decide.
// Village_2_click is left out because LauncherTest provides its file.
INSTANTIATE_TEST_SUITE_P(Holders, MissingHolder,
                         ::testing::Values(MissingHolderCase{"Intro", "01CutScene_Intro", "Tutorial"},
                                           MissingHolderCase{"AfterTheTutorial", "PostTutorial_Scene",
                                                             "MainMenu"},
                                           MissingHolderCase{"FirstVillage", "Village_1_click", "GameLevel"},
                                           MissingHolderCase{"LastVillage", "Village_8_click", "GameLevel"},
                                           MissingHolderCase{"Ending", "Village_8_ENDGAME", std::nullopt},
                                           MissingHolderCase{"UnknownName", "Village_9_click", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
