#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "game/GameComponents.h"
#include "localisation/TextObjectFinder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/program/ScriptRunner.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenGroup.h"
#include "story/CutSceneHolders.h"
#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gemsort::Tutorial;
namespace PrefKeys = gemsort::PrefKeys;

constexpr double kFrame = 1.0 / 60;

// The shipped tutorial scene in English, played through the input router as
// a player taps it, stepped by exact frame times. The menu scene it leaves
// for is a stand-in that counts how often it is loaded.
class ShippedTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        PrefKeys::language.set(services.prefs, "English");
    }

    // Starts the scene on the store the test has prepared.
    void start() {
        engine::SceneFiles::install(world);
        world.registerScene(gemsort::Scenes::kMainMenu, [this](engine::World&) { ++menuLoads; });
        engine::Screen::of(world).setSize({2340, 1080});
        world.loadSceneNow(gemsort::Scenes::kTutorial);
        world.step(kFrame);
        engine::Object* script = world.findByName("Tutorial Script");
        ASSERT_NE(script, nullptr);
        tutorial = script->getComponent<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        finder = script->getComponent<gemsort::TextObjectFinder>();
        ASSERT_NE(finder, nullptr);
    }

    // The object at `path` from its scene root, as play scripts name objects.
    engine::Object* at(const std::string& path) { return engine::ScriptRunner::find(world, path); }

    void advance(double seconds) {
        const auto frames = static_cast<long long>(std::llround(seconds / kFrame));
        for (long long i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }

    // A press and a release at the centre of pillar `slot` of step `step`'s
    // board, a frame each, as a finger makes it.
    void tap(int step, int slot) {
        engine::Object* pillar =
            at("Canvas/Boards/Step" + std::to_string(step) + "/Pillar" + std::to_string(slot));
        ASSERT_NE(pillar, nullptr);
        const auto c = pillar->worldCorners();
        const engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        auto& input = engine::InputRouter::of(world);
        input.pointerDown(at);
        world.step(kFrame);
        input.pointerUp(at);
        world.step(kFrame);
    }

    void pressEscape() {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(engine::Key::Escape);
        world.step(kFrame);
        input.keyUp(engine::Key::Escape);
        world.step(kFrame);
    }

    std::string shown() const { return tutorial->textGUI->text; }
    std::string textOf(const char* id) const { return finder->getValue(id); }
    float boardAlpha(int step) const { return tutorial->tutSteps.at(static_cast<size_t>(step))->alpha; }
    bool arrowShown(const std::vector<engine::Handle<engine::Image>>& arrows, size_t i) const {
        return arrows.at(i)->enabled();
    }
    std::vector<int32_t> counts() const { return tutorial->curState; }
    // The clip on the tutorial's own player and its volume.
    const engine::AudioClip* playing() const { return tutorial->AudioSourceToplay->clip().get(); }
    const engine::AudioClip* clipEntry(int entry) const {
        return tutorial->AudioClips.at(static_cast<size_t>(entry)).get();
    }

    // Plays step 0: lift and put down.
    void playFirstBoard() {
        tap(0, 0);
        advance(2.5);
        tap(0, 0);
        advance(3.2);
    }
    // Plays step 1: the one move, then the change of board.
    void playSecondBoard() {
        tap(1, 0);
        tap(1, 1);
        advance(5.5);
    }
    // Plays step 2 as its script expects, waiting out each move's script.
    void playLastBoard() {
        tap(2, 0);
        tap(2, 1);
        advance(5.5);
        tap(2, 0);
        tap(2, 2);
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
    engine::World world{services};
    Tutorial* tutorial = nullptr;
    gemsort::TextObjectFinder* finder = nullptr;
    int menuLoads = 0;
};

TEST_F(ShippedTutorial, TheFirstBoardEndsWhenTheLiftedGemsArePutDown) {
    start();
    EXPECT_EQ(tutorial->currentStep, 0);
    EXPECT_EQ(counts(), (std::vector<int32_t>{3}));
    EXPECT_EQ(boardAlpha(0), 1.0f);
    EXPECT_EQ(boardAlpha(1), 0.0f);
    EXPECT_EQ(shown(), textOf(Tutorial::kRestText));

    tap(0, 0);
    EXPECT_EQ(tutorial->prevSlot, 0);
    EXPECT_EQ(playing(), clipEntry(Tutorial::kSelectSound));
    // The line fades out for 1 s, then the new one fades in.
    advance(1.1);
    EXPECT_EQ(shown(), textOf(Tutorial::kLiftedText));

    tap(0, 0);
    EXPECT_EQ(tutorial->prevSlot, -1);
    EXPECT_EQ(playing(), clipEntry(Tutorial::kStepSound));
    EXPECT_FLOAT_EQ(tutorial->AudioSourceToplay->volume(), 0.5f);
    // The board slides away for 1.5 s; only then is the next one set up.
    advance(1.4);
    EXPECT_EQ(tutorial->currentStep, 0);
    advance(0.2);
    EXPECT_EQ(tutorial->currentStep, 1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(boardAlpha(0), 0.0f);
    EXPECT_EQ(boardAlpha(1), 1.0f);
    EXPECT_FALSE(arrowShown(tutorial->step2Arrows, 0));
    // The new board slides in for 1.5 s and its arrow then points at pillar 0.
    advance(1.5);
    EXPECT_TRUE(arrowShown(tutorial->step2Arrows, 0));
    EXPECT_EQ(shown(), textOf(Tutorial::kRestText));
}

TEST_F(ShippedTutorial, TheSecondBoardTakesOnlyPillar0FirstAndEnds2sAfterItsMove) {
    start();
    playFirstBoard();
    ASSERT_EQ(tutorial->currentStep, 1);
    // A tap the script does not expect makes no sound: the change of board's is still on.
    tap(1, 1);
    EXPECT_EQ(tutorial->prevSlot, -1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(playing(), clipEntry(Tutorial::kStepSound));

    tap(1, 0);
    EXPECT_EQ(tutorial->prevSlot, 0);
    advance(1.1);
    EXPECT_EQ(shown(), textOf(Tutorial::kChooseTargetText));
    EXPECT_FALSE(arrowShown(tutorial->step2Arrows, 0));
    EXPECT_TRUE(arrowShown(tutorial->step2Arrows, 1));
    // The selected pillar tapped again stays selected and nothing moves.
    tap(1, 0);
    EXPECT_EQ(tutorial->prevSlot, 0);
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 0}));

    tap(1, 1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(tutorial->prevSlot, -1);
    EXPECT_TRUE(tutorial->animInProgress);
    EXPECT_FALSE(arrowShown(tutorial->step2Arrows, 1));
    // 2 s after the move the board starts to slide, 1.5 s later the next is set up.
    advance(3.4);
    EXPECT_EQ(tutorial->currentStep, 1);
    advance(0.2);
    EXPECT_EQ(tutorial->currentStep, 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{3, 0, 0}));
    EXPECT_TRUE(tutorial->animInProgress);
    advance(1.5);
    EXPECT_FALSE(tutorial->animInProgress);
    EXPECT_TRUE(arrowShown(tutorial->step3Arrows, 0));
}

// Every sound goes to the tutorial's own player and replaces the one before:
// a gem's jump is heard as it leaves and its landing makes none.
TEST_F(ShippedTutorial, AMoveIsHeardAsTheGemLeavesAndNotAsItLands) {
    start();
    playFirstBoard();
    tap(1, 0);
    EXPECT_EQ(playing(), clipEntry(Tutorial::kSelectSound));
    advance(1.0);
    tap(1, 1);
    EXPECT_EQ(playing(), clipEntry(Tutorial::kGemJumpSound));
    EXPECT_FLOAT_EQ(tutorial->AudioSourceToplay->volume(), 1.0f);
    // Landed and at rest: still the jump.
    advance(1.5);
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(playing(), clipEntry(Tutorial::kGemJumpSound));
    // The change of board 2 s after the move.
    advance(0.6);
    EXPECT_EQ(playing(), clipEntry(Tutorial::kStepSound));
    EXPECT_FLOAT_EQ(tutorial->AudioSourceToplay->volume(), 0.5f);
}

// A quick player moves before the instruction has changed: the arrow does
// not come back to point at a move already made.
TEST_F(ShippedTutorial, AQuickMoveOnTheSecondBoardLeavesNoArrow) {
    start();
    playFirstBoard();
    tap(1, 0);
    tap(1, 1);
    ASSERT_EQ(counts(), (std::vector<int32_t>{0, 1}));
    advance(1.5);
    EXPECT_EQ(shown(), textOf(Tutorial::kChooseTargetText));
    EXPECT_FALSE(arrowShown(tutorial->step2Arrows, 0));
    EXPECT_FALSE(arrowShown(tutorial->step2Arrows, 1));
}

TEST_F(ShippedTutorial, TheLastBoardAcceptsOnlyOneSequence) {
    start();
    playFirstBoard();
    playSecondBoard();
    ASSERT_EQ(tutorial->currentStep, 2);

    // Every first tap must be on pillar 0.
    for (const int wrong : {1, 2}) {
        tap(2, wrong);
        EXPECT_EQ(tutorial->prevSlot, -1) << "pillar " << wrong;
    }
    tap(2, 0);
    EXPECT_EQ(tutorial->movesCount, 1);
    EXPECT_TRUE(arrowShown(tutorial->step3Arrows, 1));
    EXPECT_FALSE(arrowShown(tutorial->step3Arrows, 2));
    // The far pillar is not the first move's.
    tap(2, 2);
    EXPECT_EQ(tutorial->prevSlot, 0);
    EXPECT_EQ(counts(), (std::vector<int32_t>{3, 0, 0}));
    tap(2, 0);
    EXPECT_EQ(tutorial->prevSlot, 0);
    EXPECT_EQ(counts(), (std::vector<int32_t>{3, 0, 0}));

    tap(2, 1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 1, 0}));
    // While the move's script runs every tap is ignored.
    advance(1.1);
    EXPECT_EQ(shown(), textOf(Tutorial::kMovedText));
    EXPECT_TRUE(tutorial->feedbackStep1->activeSelf());
    tap(2, 0);
    EXPECT_EQ(tutorial->prevSlot, -1);
    advance(4.0);
    EXPECT_FALSE(tutorial->feedbackStep1->activeSelf());
    EXPECT_FALSE(tutorial->animInProgress);
    EXPECT_EQ(shown(), textOf(Tutorial::kRestText));

    tap(2, 1);
    EXPECT_EQ(tutorial->prevSlot, -1);
    tap(2, 0);
    EXPECT_EQ(tutorial->movesCount, 2);
    advance(1.1);
    EXPECT_EQ(shown(), textOf(Tutorial::kSecondTargetText));
    // The near pillar is not the second move's.
    tap(2, 1);
    EXPECT_EQ(tutorial->prevSlot, 0);
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 1, 0}));

    tap(2, 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 1, 2}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(arrowShown(tutorial->step3Arrows, i)) << "arrow " << i;
    }
    // Fade out 1 s, the line in over 2 s, the feedback held 2 s.
    advance(3.1);
    EXPECT_TRUE(tutorial->feedbackStep2->activeSelf());
    advance(2.0);
    EXPECT_FALSE(tutorial->feedbackStep2->activeSelf());
    EXPECT_EQ(shown(), textOf(Tutorial::kSolvedText));
    // The pillars sink for 2 s, then the board slides away.
    engine::Object* pillar = at("Canvas/Boards/Step2/Pillar0");
    advance(2.0);
    EXPECT_LT(pillar->localPosition().y, -1400);
}

TEST_F(ShippedTutorial, AFirstRunEndsInThePostTutorialCutscene) {
    start();
    EXPECT_FALSE(tutorial->skipButton->object().activeSelf());
    playFirstBoard();
    playSecondBoard();
    playLastBoard();
    // Script, sinking and the last slide: 5 + 2 + 1.5 s.
    advance(8.4);
    EXPECT_FALSE(PrefKeys::showSkip.isPresent(services.prefs));
    advance(0.2);
    EXPECT_EQ(PrefKeys::showSkip.get(services.prefs), 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), gemsort::CutSceneHolders::kPostTutorial);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), gemsort::MenuScreens::kLevelSelect);
    // The launcher beside the driver took the request.
    EXPECT_EQ(PrefKeys::LoadCutScene.get(services.prefs), 0);
}

TEST_F(ShippedTutorial, ALaterRunShowsTheSkipButtonAndEndsOnTheMenu) {
    PrefKeys::showSkip.set(services.prefs, 1);
    PrefKeys::curMenuScreen.set(services.prefs, gemsort::MenuScreens::kSettings);
    start();
    EXPECT_TRUE(tutorial->skipButton->object().activeSelf());
    playFirstBoard();
    playSecondBoard();
    playLastBoard();
    advance(8.4);
    EXPECT_EQ(menuLoads, 0);
    advance(0.2);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(PrefKeys::CutSceneName.get(services.prefs), "");
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), gemsort::MenuScreens::kSettings);
}

// Escape leaves for the settings screen behind the loading cover, but only
// for a player who has completed the tutorial once.
struct EscapeCase {
    const char* what;
    bool completed;
    int menuLoads;
    const char* menuScreen;
    float cover;
};

class ShippedTutorialEscape : public ShippedTutorial, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ShippedTutorialEscape, SkipsOnlyOnceTheTutorialWasCompleted) {
    const EscapeCase& c = GetParam();
    if (c.completed) {
        PrefKeys::showSkip.set(services.prefs, 1);
    }
    PrefKeys::curMenuScreen.set(services.prefs, gemsort::MenuScreens::kMainMenu);
    start();
    advance(0.5);
    pressEscape();
    advance(0.9);
    EXPECT_EQ(menuLoads, 0);
    const auto* cover = at("Canvas/LoadingScreen/TopCloud")->getComponent<engine::ScreenGroup>();
    EXPECT_FLOAT_EQ(cover->alpha, c.cover);
    advance(0.2);
    EXPECT_EQ(menuLoads, c.menuLoads);
    EXPECT_EQ(PrefKeys::curMenuScreen.get(services.prefs), c.menuScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ShippedTutorialEscape,
    ::testing::Values(EscapeCase{"FirstRun", false, 0, gemsort::MenuScreens::kMainMenu, 0},
                      EscapeCase{"LaterRun", true, 1, gemsort::MenuScreens::kSettings, 1}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
