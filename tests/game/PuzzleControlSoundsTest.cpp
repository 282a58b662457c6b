#include "audio/TapFeedback.h"
#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "platform/audio/ToneEar.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/program/ScriptRunner.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "puzzle/SortingGame.h"
#include "puzzle/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using gemsort::testing_scene::PuzzleEar;

constexpr double kFrame = 1.0 / 60;
// The pitch of the controls' click in this test, apart from the puzzle's
// thirteen sounds.
constexpr double kClickTone = 1900;
// Stands for the click in the results.
constexpr int kClick = -1;

struct ControlCase {
    std::string name;
    // Taps that bring the control on screen, each played out before the press.
    std::vector<std::string> before;
    std::string control;
    // The one sound its press makes heard: a puzzle sound's entry, or the click.
    int heard;
};

// The shipped puzzle scene with every sound replaced by a tone of its own
// (the controls' click and the music too), so the mix tells which
// sounds a press makes heard.
class ControlSounds : public ::testing::TestWithParam<ControlCase> {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        ASSERT_TRUE(gemsort::choosePuzzle(services, 1));
        gemsort::PrefKeys::showInGameTutorial.set(services.prefs, 1);
        world = std::make_unique<engine::World>(services);
        engine::SceneFiles::install(*world);
        engine::Screen::of(*world).setSize({1920, 1080});
        world->loadSceneNow("GameLevel");
        // Before the board is built, which starts the music.
        auto games = world->findComponents<gemsort::SortingGame>();
        ASSERT_EQ(games.size(), 1u);
        games.front()->AudioClips = gemsort::testing_scene::namedClips();
        for (auto& village : games.front()->bgElementsMaterials) {
            village.villageBGM = engine::ClipAsset(gemsort::testing_scene::musicClip(), "village music");
        }
        world->step(kFrame);
        const engine::ClipAsset click(audiotest::toneClip("click", kClickTone, 0.3, 0.1f), "click");
        for (auto* feedback : world->findComponents<gemsort::TapFeedback>(true)) {
            if (feedback->SfxClip.shared()) {
                feedback->SfxClip = click;
            }
        }
        ear = std::make_unique<PuzzleEar>(*world);
        play(1.0);
    }

    void play(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world->step(kFrame);
        }
    }

    engine::Object* find(const std::string& path) { return engine::ScriptRunner::find(*world, path); }

    void press(const std::string& path) {
        engine::Object* control = find(path);
        ASSERT_TRUE(control && control->activeInHierarchy()) << path << " is on screen";
        const auto corners = control->worldCorners();
        const engine::Vec2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto& input = engine::InputRouter::of(*world);
        input.pointerDown(middle);
        input.pointerUp(middle);
    }

    std::vector<int> heardBetween(double from, double to) const {
        std::vector<int> heard;
        if (audiotest::toneHeard(ear->capture(), kClickTone, 0.1f, from, to)) {
            heard.push_back(kClick);
        }
        for (const int entry : ear->entriesHeard(from, to)) {
            heard.push_back(entry);
        }
        return heard;
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<PuzzleEar> ear;
};

// A control whose action has a sound of its own (the pause sound, the page
// turn) does not click as well, and one that clicks has no second sound: each
// press is heard once.
TEST_P(ControlSounds, EachPressIsHeardOnce) {
    const ControlCase& c = GetParam();
    for (const std::string& path : c.before) {
        press(path);
        play(1.5);
    }
    const double from = ear->now();
    press(c.control);
    play(1.2);
    EXPECT_EQ(heardBetween(from, ear->now()), std::vector<int>{c.heard});
}

INSTANTIATE_TEST_SUITE_P(
    ShippedControls, ControlSounds,
    ::testing::Values(
        ControlCase{"Help", {"Canvas/HintOverlay/Card/GotIt"}, "Canvas/GamePlay/Controls/Help", kClick},
        ControlCase{"Close",
                    {"Canvas/HintOverlay/Card/GotIt", "Canvas/GamePlay/Controls/Help"},
                    "Canvas/HowToPlay/Panel/Close",
                    kClick},
        ControlCase{"Next",
                    {"Canvas/HintOverlay/Card/GotIt", "Canvas/GamePlay/Controls/Help"},
                    "Canvas/HowToPlay/Panel/Next",
                    gemsort::kRestart},
        ControlCase{"GotIt", {}, "Canvas/HintOverlay/Card/GotIt", kClick},
        ControlCase{
            "Pause", {"Canvas/HintOverlay/Card/GotIt"}, "Canvas/GamePlay/Controls/Pause", gemsort::kPause},
        ControlCase{"Resume",
                    {"Canvas/HintOverlay/Card/GotIt", "Canvas/GamePlay/Controls/Pause"},
                    "Canvas/PausePopup/Panel/Resume",
                    gemsort::kPause}),
    [](const auto& info) { return info.param.name; });

} // namespace
