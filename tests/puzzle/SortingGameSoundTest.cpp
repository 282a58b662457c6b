#include "PuzzleSceneFixture.h"
#include "SoundFixture.h"

#include <functional>
#include <vector>

namespace gemsort::testing_scene {
namespace {

using Entries = std::vector<int>;

// Which of the puzzle's sounds each event makes heard, and when: every entry
// has a pitch of its own, and the test listens to the mixer's output. The
// players are cleared before each event, so only what the event starts is
// heard after it.
class SortingGameSound : public PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        audiotest::makeManagerObject(world, &sound);
    }

    void start(const LevelRow& row) {
        openLevels({row});
        play(0, [this](SortingGame& g) {
            g.AudioClips = namedClips();
            popup = world.createObject("PausePopup")->addComponent<engine::ScreenGroup>();
            popup->hide();
            g.PauseMenu = popup;
        });
        advance(0.5);
    }

    // Clears the players, runs `event` and plays on for `seconds`; returns
    // the moment of the event on the mix's clock.
    double at(const std::function<void()>& event, double seconds) {
        sound->ResetSFX();
        advance(SoundManager::kResetSeconds, kFrame);
        const double t = ear.now();
        event();
        advance(seconds, kFrame);
        return t;
    }
    Entries heardAfter(const std::function<void()>& event, double seconds) {
        const double t = at(event, seconds);
        return ear.entriesHeard(t, ear.now());
    }

    static constexpr double kFrame = 1.0 / 60;
    SoundManager* sound = nullptr;
    engine::ScreenGroup* popup = nullptr;
    PuzzleEar ear{world};
};

// The tap's tick comes first, then the chime of the pillar lighting up; each
// is heard, one does not take the other's place.
TEST_F(SortingGameSound, ASelectionTicksThenThePillarChimes) {
    start(LevelRow{.start = "3,0,0", .goal = "0,1,2", .matrix = "0,1,2|0,0,0|0,0,0"});
    const double t = at([&] { tap(0); }, 1.0);
    EXPECT_EQ(ear.entriesHeard(t, ear.now()), (Entries{kSelect, kPillarLit}));
    EXPECT_TRUE(ear.heard(kSelect, t + 0.2, t + 0.3));
    EXPECT_FALSE(ear.heard(kPillarLit, t, t + 0.3)) << "after the tick";
}

// A move: the tick, the jump as the gem leaves, the landing as it arrives.
TEST_F(SortingGameSound, ALegalMoveTicksJumpsAndLandsWhenTheGemDoes) {
    start(LevelRow{.start = "3,0,0", .goal = "0,1,2", .matrix = "0,1,2|0,0,0|0,0,0"});
    tap(0);
    advance(1.0);
    const double t = at([&] { tap(1); }, 1.6);
    EXPECT_EQ(ear.entriesHeard(t, ear.now()), (Entries{kSelect, kGemLands, kGemJumps}));
    EXPECT_TRUE(ear.heard(kGemJumps, t + 0.2, t + 0.5));
    EXPECT_FALSE(ear.heard(kGemLands, t, t + 1.0)) << "not before the gem arrives";
    EXPECT_TRUE(ear.heard(kGemLands, t + 1.0, t + 1.5));
}

TEST_F(SortingGameSound, ARefusalSlidesItsBannerWithItsSound) {
    start(LevelRow{.start = "0,3,0", .matrix = "0,1,2|0,0,0|0,0,0"});
    tap(0);
    advance(0.5);
    // The refusal's knock, then the banner's slide in its turn.
    const double t = at([&] { tap(2); }, 0.8);
    EXPECT_EQ(ear.entriesHeard(t, ear.now()), (Entries{kRefused, kFeedbackSlide}));
    EXPECT_FALSE(ear.heard(kFeedbackSlide, t, t + 0.3)) << "after the knock";
}

TEST_F(SortingGameSound, DroppingTheSelectionRefusesWithoutABanner) {
    start(LevelRow{});
    tap(0);
    advance(0.5);
    EXPECT_EQ(heardAfter([&] { tap(0); }, 0.8), (Entries{kRefused}));
}

TEST_F(SortingGameSound, PauseAndResumeEachPlayThePauseSound) {
    start(LevelRow{});
    EXPECT_EQ(heardAfter([&] { game->PauseToggle(); }, 0.3), (Entries{kPause}));
    EXPECT_EQ(heardAfter([&] { game->PauseToggle(); }, 0.3), (Entries{kPause}));
}

TEST_F(SortingGameSound, TheLastMoveBringsTheOutOfMovesSoundAndEachLaterTapAgain) {
    start(LevelRow{.start = "3,0,0", .goal = "0,0,3", .maxMoves = 1, .matrix = "0,1,2|0,0,0|0,0,0"});
    tap(0);
    advance(0.5);
    const double t = at([&] { tap(1); }, 0.5);
    EXPECT_TRUE(ear.heard(kNoMovesLeft, t, t + 0.1)) << "first priority: at once";
    advance(1.5);
    EXPECT_EQ(heardAfter([&] { tap(2); }, 0.5), (Entries{kNoMovesLeft}));
}

TEST_F(SortingGameSound, RestartPlaysTheButtonSound) {
    start(LevelRow{});
    EXPECT_EQ(heardAfter([&] { game->ResetPuzzle(); }, 0.4), (Entries{kRestart}));
}

// The success: each pillar's shake rumbles as the board starts to sink, and
// 1.5 s later the level-complete screen's sound and the display's chime are
// both heard.
TEST_F(SortingGameSound, TheSuccessShakesThenSoundsTheLevelComplete) {
    start(LevelRow{.start = "1,0,0", .goal = "0,1,0", .matrix = "0,1,0|0,0,0|0,0,0"});
    tap(0);
    advance(0.5);
    const double t = at([&] { tap(1); }, 4.5);
    // The gem lands at 1 s and the pillars are at rest 1 s later.
    EXPECT_FALSE(ear.heard(kPillarShake, t, t + 1.9));
    EXPECT_TRUE(ear.heard(kPillarShake, t + 1.9, t + 2.5));
    for (const int entry : {kLevelComplete, kLevelCompleteShown}) {
        EXPECT_FALSE(ear.heard(entry, t, t + 3.4)) << entry;
        EXPECT_TRUE(ear.heard(entry, t + 3.4, t + 4.5)) << entry;
    }
}

} // namespace
} // namespace gemsort::testing_scene
