#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/program/ScriptRunner.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "puzzle/SortingGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace PrefKeys = gemsort::PrefKeys;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kDemo = "GameLevel_ParluneDemo";
constexpr const char* kEnd = "EndScene_ParluneDemo";
// The demo's board: a row of three pillars, five gems on the first to become
// 2, 1 and 2.
constexpr const char* kBoard = "Canvas/GamePlay/Board/3x1_007/";

using Entries = std::vector<std::pair<std::string, std::string>>;

// The shipped demo board scene, tapped through the input router as a player
// taps it and stepped by exact frame times. A puzzle of another village is
// the player's chosen one, so the fixed level shows through it.
class ShippedDemoLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        PrefKeys::language.set(services.prefs, "English");
        ASSERT_TRUE(gemsort::choosePuzzle(services, 40));
        // The menu is a stand-in that counts its loads; the end scene is
        // the shipped one.
        engine::SceneFiles::install(world);
        world.registerScene(gemsort::Scenes::kMainMenu, [this](engine::World&) { ++menuLoads; });
        engine::Screen::of(world).setSize({1920, 1080});
        world.loadSceneNow(kDemo);
        play(1.0);
        auto games = world.findComponents<gemsort::SortingGame>();
        ASSERT_EQ(games.size(), 1u);
        game = games.front();
        before = entries();
    }

    void play(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world.step(kFrame);
        }
    }

    Entries entries() const {
        Entries all;
        for (const auto& entry : services.prefs.entries()) {
            all.emplace_back(entry.key, entry.value);
        }
        return all;
    }

    engine::Object* at(const std::string& path) { return engine::ScriptRunner::find(world, path); }

    void press(const std::string& path) {
        engine::Object* control = at(path);
        ASSERT_TRUE(control && control->activeInHierarchy()) << path << " is on screen";
        const auto corners = control->worldCorners();
        const engine::Vec2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto& input = engine::InputRouter::of(world);
        input.pointerDown(middle);
        input.pointerUp(middle);
        world.step(kFrame);
    }

    // A move by two taps, played out until the gems have landed.
    void move(int from, int to) {
        press(kBoard + ("Pillar" + std::to_string(from)));
        play(0.5);
        press(kBoard + ("Pillar" + std::to_string(to)));
        play(2.0);
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    engine::World world{services};
    gemsort::SortingGame* game = nullptr;
    Entries before;
    int menuLoads = 0;
};

// The scene plays its own level, whatever puzzle the player chose: its board,
// its number and its village's look, with the player's choice left alone.
TEST_F(ShippedDemoLevel, PlaysItsFixedLevelNotTheChosenOne) {
    EXPECT_EQ(game->pattern(), "3x1_007");
    EXPECT_EQ(game->startState(), (gemsort::IntList{5, 0, 0}));
    EXPECT_EQ(game->endState(), (gemsort::IntList{2, 1, 2}));
    ASSERT_NE(game->puzzleNumber.get(), nullptr);
    EXPECT_EQ(game->puzzleNumber->text, "7");
    ASSERT_NE(game->bgSky.get(), nullptr);
    EXPECT_EQ(game->bgSky->material.name(), game->bgElementsMaterials.at(0).bg.name())
        << "the first village's sky";
    EXPECT_EQ(gemsort::LevelSelection::puzzleNum, 39);
}

// Solved by taps, the demo shows the level-complete display, writes no key
// at all (no solved or unlock key, no progress animation, no cutscene) and
// leads to the tale's end scene rather than the map.
TEST_F(ShippedDemoLevel, WinWritesNoProgressAndLoadsTheEndScene) {
    move(0, 1);
    move(1, 2);
    EXPECT_TRUE(game->checkEndResultWithoutPillaranim());
    play(5.0);
    EXPECT_EQ(world.activeSceneName(), kEnd);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(PrefKeys::curLevel.isPresent(services.prefs));
    EXPECT_FALSE(PrefKeys::CutSceneName.isPresent(services.prefs));
}

// Restart plays the demo scene again from its start and counts nothing.
TEST_F(ShippedDemoLevel, RestartReloadsTheDemoAndCountsNothing) {
    move(0, 1);
    press("Canvas/GamePlay/Controls/Restart");
    play(1.0);
    EXPECT_EQ(world.activeSceneName(), kDemo);
    auto games = world.findComponents<gemsort::SortingGame>();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games.front()->curState(), (gemsort::IntList{5, 0, 0}));
    EXPECT_EQ(games.front()->numMoves(), games.front()->maxMoves());
    EXPECT_EQ(entries(), before);
}

// Moves spent without solving bring the out-of-moves popup down to stay, as
// in the puzzle; its home button opens the menu on its landing, as the end
// scene's does, with nothing else written.
TEST_F(ShippedDemoLevel, OutOfMovesStaysAndItsHomeButtonOpensTheMenu) {
    engine::Object* popup = at("Canvas/OutOfMoves");
    ASSERT_NE(popup, nullptr);
    const float up = popup->localPosition().y;
    for (int m = 0; m < game->maxMoves(); ++m) {
        if (m % 2 == 0) {
            move(0, 1);
        } else {
            move(1, 0);
        }
    }
    EXPECT_EQ(game->numMoves(), 0);
    play(3.0);
    EXPECT_FLOAT_EQ(popup->localPosition().y, up - 220) << "down, and it stays";
    press("Canvas/OutOfMoves/Home");
    play(3.0);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), gemsort::MenuScreens::kMainMenu);
    Entries written = entries();
    std::erase_if(written, [](const auto& entry) { return entry.first == "curMenuScreen"; });
    std::erase_if(before, [](const auto& entry) { return entry.first == "curMenuScreen"; });
    EXPECT_EQ(written, before);
}

// The scene the demo leads to is named in data; it must be a scene the game
// ships, or the win would leave the player on the level-complete display.
TEST(ShippedDemoScene, LeadsToAShippedScene) {
    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    engine::registerEngineComponents(services);
    gemsort::registerGameComponents(services);
    engine::World world{services};
    engine::SceneFiles::install(world);
    world.loadSceneNow(kDemo);
    auto games = world.findComponents<gemsort::SortingGame>(true);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_GE(games.front()->fixedLevel, 0);
    const auto file =
        std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Scenes" / (games.front()->sceneAfterWin + ".json");
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

} // namespace
