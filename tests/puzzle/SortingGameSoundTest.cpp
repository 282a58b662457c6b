#include "PuzzleSceneFixture.h"
#include "SoundFixture.h"

#include <cmath>
#include <functional>
#include <set>

namespace gemsort::testing_scene {
namespace {

// Which of the puzzle's sounds each event starts, seen on the effect
// players: the players are cleared before the event, and every clip that
// plays on one of them in the frames after it counts as heard.
class SortingGameSound : public PuzzleScene {
protected:
    using Heard = std::set<std::string>;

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

    // What plays during the `seconds` after `event`.
    Heard heardAfter(const std::function<void()>& event, double seconds) {
        sound->ResetSFX();
        advance(SoundManager::kResetSeconds, kFrame);
        event();
        Heard heard;
        for (long long frame = std::llround(seconds / kFrame); frame > 0; --frame) {
            world.step(kFrame);
            for (size_t i = 0; i < sound->SFXObjects.size(); ++i) {
                if (sound->SFXObjects[i]->isPlaying()) {
                    heard.insert(clipOn(*sound, i));
                }
            }
        }
        return heard;
    }

    static constexpr double kFrame = 1.0 / 60;
    SoundManager* sound = nullptr;
    engine::ScreenGroup* popup = nullptr;
};

TEST_F(SortingGameSound, ALegalMoveSelectsJumpsAndLands) {
    start(LevelRow{.start = "3,0,0", .goal = "0,1,2", .matrix = "0,1,2|0,0,0|0,0,0"});
    EXPECT_TRUE(heardAfter([&] { tap(0); }, 0.5).contains("sound 1"));
    const Heard move = heardAfter([&] { tap(1); }, 1.5);
    EXPECT_TRUE(move.contains("sound 12")) << "the jump";
    EXPECT_TRUE(move.contains("sound 10")) << "the landing";
    EXPECT_FALSE(move.contains("sound 0")) << "no refusal";
}

TEST_F(SortingGameSound, ARefusalSlidesItsBannerWithItsSound) {
    start(LevelRow{.start = "0,3,0", .matrix = "0,1,2|0,0,0|0,0,0"});
    tap(0);
    advance(0.5);
    // The refusal and the banner's slide are asked for within the pooled
    // players' 0.2 s dip, so they share a player and the slide is heard.
    const Heard refused = heardAfter([&] { tap(2); }, 0.5);
    EXPECT_TRUE(refused.contains("sound 5"));
    EXPECT_FALSE(refused.contains("sound 12"));
}

TEST_F(SortingGameSound, DroppingTheSelectionRefusesWithoutABanner) {
    start(LevelRow{});
    tap(0);
    advance(0.5);
    const Heard dropped = heardAfter([&] { tap(0); }, 0.5);
    EXPECT_TRUE(dropped.contains("sound 0"));
    EXPECT_FALSE(dropped.contains("sound 5"));
}

TEST_F(SortingGameSound, PauseAndResumeEachPlayThePauseSound) {
    start(LevelRow{});
    EXPECT_EQ(heardAfter([&] { game->PauseToggle(); }, 0.1), (Heard{"sound 4"}));
    EXPECT_EQ(heardAfter([&] { game->PauseToggle(); }, 0.1), (Heard{"sound 4"}));
}

TEST_F(SortingGameSound, TheLastMoveBringsTheOutOfMovesSoundAndEachLaterTapAgain) {
    start(LevelRow{.start = "3,0,0", .goal = "0,0,3", .maxMoves = 1, .matrix = "0,1,2|0,0,0|0,0,0"});
    tap(0);
    advance(0.5);
    EXPECT_TRUE(heardAfter([&] { tap(1); }, 2.5).contains("sound 9"));
    EXPECT_TRUE(heardAfter([&] { tap(2); }, 0.5).contains("sound 9"));
}

TEST_F(SortingGameSound, RestartPlaysTheButtonSound) {
    start(LevelRow{});
    EXPECT_TRUE(heardAfter([&] { game->ResetPuzzle(); }, 0.3).contains("sound 8"));
}

} // namespace
} // namespace gemsort::testing_scene
