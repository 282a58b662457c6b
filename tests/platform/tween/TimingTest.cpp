/*
 * Pins down when tweens start, loop and end, counted in frames, and which value they hold at those
 * moments. The tests make a tween on an object, step the world and compare the frame numbers
 * recorded by its callbacks and the object's value. Values in mid run allow a small tolerance,
 * while values at a start or an end are compared exactly. The first group builds its own world to
 * try several frame rates; the others use the fixture at 60 frames per second.
 */
#include "TweenFixture.h"

#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"

#include <gtest/gtest.h>

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

struct TimingCase {
    float duration;
    int fps;
    float end;
    // Duration times frame rate: 0.3 s at 30 frames per second must end on frame 9.
    int lastFrame;
};

class ExactTiming : public ::testing::TestWithParam<TimingCase> {};

// The tween ends on the frame its duration reaches, not one later from
// float frame times summing a hair short, and lands on its end value
// exactly (an end that float arithmetic would miss).
TEST_P(ExactTiming, EndsOnItsFrameOnItsValue) {
    const auto& c = GetParam();
    // The world keeps using these services, so they are declared first and are destroyed after it.
    engine::Services services;
    engine::World world{services};
    engine::Object& o = *world.createObject("o");
    o.setLocalPosition({0.1f, 0, 0});
    long long completedOn = 0;
    Tween t =
        engine::moveLocalX(o, c.end, c.duration).onComplete([&] { completedOn = world.time().frameCount; });
    // Stops one frame short, so an end that comes too early fails the checks below just as a late
    // one fails those after the last step.
    for (int i = 0; i < c.lastFrame - 1; ++i) {
        world.step(1.0 / c.fps);
    }
    EXPECT_TRUE(t.isActive());
    EXPECT_NE(o.localPosition().x, c.end);
    world.step(1.0 / c.fps);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completedOn, c.lastFrame);
    EXPECT_EQ(o.localPosition().x, c.end);
}

// The ends include values that a float cannot hold exactly, such as 0.3 and -1.9. Adding the
// difference to the start of 0.1 could then miss them by a rounding error, which the exact
// comparison would catch.
INSTANTIATE_TEST_SUITE_P(Rates, ExactTiming,
                         ::testing::Values(TimingCase{1.0f, 60, 0.3f, 60}, TimingCase{0.5f, 60, 7.7f, 30},
                                           TimingCase{0.3f, 30, -1.9f, 9}, TimingCase{2.0f, 50, 0.7f, 100},
                                           TimingCase{0.05f, 60, 3.3f, 3}));

using Timing = TweenTest;

TEST_F(Timing, DelayHoldsTheStartAndPushesTheEnd) {
    auto& o = object();
    int startedOn = 0;
    int completedOn = 0;
    // The delay takes frames 1 to 30 and the move frames 31 to 90, so frame 60 is its middle. A
    // recorded frame of 0 means that the callback has not run.
    engine::moveLocalX(o, 10, 1)
        .setDelay(0.5f)
        .setEase(Ease::Linear)
        .onStart([&] { startedOn = static_cast<int>(world.time().frameCount); })
        .onComplete([&] { completedOn = static_cast<int>(world.time().frameCount); });
    frames(29);
    EXPECT_EQ(startedOn, 0);
    EXPECT_EQ(o.localPosition().x, 0.0f);
    frames(1);
    EXPECT_EQ(startedOn, 30);
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(completedOn, 90);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

// The start value is read when the delay is over, not when the tween is made.
TEST_F(Timing, DelayedTweenStartsFromTheValueAtItsStart) {
    auto& o = object();
    engine::moveLocalX(o, 10, 1).setDelay(0.5f).setEase(Ease::Linear);
    frames(10);
    o.setLocalPosition({4, 0, 0});
    // Twenty frames finish the delay and thirty reach the middle: 4 + (10 - 4) * 0.5 = 7. A start
    // value read when the tween was made would give 5.
    frames(20 + 30);
    EXPECT_NEAR(o.localPosition().x, 7.0f, 1e-3f);
}

TEST_F(Timing, RestartLoopsJumpBackAndCountEachLoop) {
    auto& o = object();
    int steps = 0;
    int completions = 0;
    Tween t = engine::moveLocalX(o, 10, 1)
                  .setEase(Ease::Linear)
                  .setLoops(3)
                  .onStepComplete([&] { ++steps; })
                  .onComplete([&] { ++completions; });
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    // Frame 66 is 1.1 s: one loop is done and the second is a tenth of the way, so the value has
    // jumped back and reached 1. The step action runs for the last loop as well, which gives 3
    // steps but one completion at frame 180.
    frames(36);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(o.localPosition().x, 1.0f, 1e-3f);
    frames(114);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

TEST_F(Timing, YoyoLoopsRunBackAndEndOnTheStartValue) {
    auto& o = object();
    o.setLocalScale({1, 1, 1});
    // Each direction takes 0.1 s, or 6 frames. Frame 9 is half way back at 0.9, and frame 12 must
    // give the start value exactly.
    Tween t = engine::scaleTo(o, 0.8f, 0.1f).setLoops(2, LoopType::Yoyo).setEase(Ease::Linear);
    frames(6);
    EXPECT_NEAR(o.localScale().x, 0.8f, 1e-4f);
    frames(3);
    EXPECT_NEAR(o.localScale().x, 0.9f, 1e-4f);
    frames(3);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(o.localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Timing, EndlessLoopsNeverComplete) {
    auto& o = object();
    bool completed = false;
    Tween t = engine::moveLocalY(o, 15, 2).setLoops(-1, LoopType::Yoyo).onComplete([&] { completed = true; });
    // At 21 s, ten loops of 2 s are done and the eleventh is half over. Loops alternate from a
    // forward first one, so the eleventh runs forward too and the value is 15 times the ease at
    // 0.5.
    frames(60 * 21);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.completedLoops(), 10);
    EXPECT_NEAR(o.localPosition().y, 15 * evaluateEase(engine::kDefaultEase, 0.5f), 1e-3f);
}

// A loop count as large as the game's "forever" counts is not endless but
// runs as such.
TEST_F(Timing, HugeLoopCountKeepsLooping) {
    auto& o = object();
    // This is the largest 32-bit signed integer, so code that adds to the count would overflow.
    // The 600 frames are 10 s, or 20 loops of 0.5 s.
    Tween t = engine::moveLocalX(o, 1, 0.5f).setLoops(2147483647);
    frames(600);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.completedLoops(), 20);
}

TEST_F(Timing, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    auto& scaled = object("scaled");
    auto& unscaled = object("unscaled");
    engine::moveLocalX(scaled, 10, 1).setEase(Ease::Linear);
    engine::moveLocalX(unscaled, 10, 1).setEase(Ease::Linear).setUnscaled();
    frames(15);
    // Both have run 15 frames here. During the next 30 the scaled one stays at 2.5 while the
    // unscaled one reaches 45 frames, or 7.5. Afterwards the scaled one carries on from where it
    // stood, without catching up.
    world.time().timeScale = 0;
    frames(30);
    EXPECT_NEAR(scaled.localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(unscaled.localPosition().x, 7.5f, 1e-3f);
    world.time().timeScale = 1;
    frames(15);
    EXPECT_NEAR(scaled.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(unscaled.localPosition().x, 10.0f);
}

TEST_F(Timing, GlobalSwitchMakesLaterTweensIgnoreTheTimeScale) {
    auto& before = object("before");
    auto& after = object("after");
    engine::moveLocalX(before, 10, 1).setEase(Ease::Linear);
    // The default is taken when a tween is made, so the one already running keeps following the
    // time scale. A tween can still override the default for itself, as the setUnscaled(false)
    // call below does.
    manager.setDefaultUnscaled(true);
    engine::moveLocalX(after, 10, 1).setEase(Ease::Linear);
    world.time().timeScale = 0;
    frames(30);
    EXPECT_EQ(before.localPosition().x, 0.0f);
    EXPECT_NEAR(after.localPosition().x, 5.0f, 1e-3f);
    engine::moveLocalY(before, 10, 1).setUnscaled(false);
    frames(30);
    EXPECT_EQ(before.localPosition().y, 0.0f);
}

// A tween made by another's completion starts in the next frame, so a
// chain of two 0.2 s tweens takes 0.4 s, not a frame less.
TEST_F(Timing, ChainedTweenStartsInTheNextFrame) {
    auto& o = object();
    long long secondDone = 0;
    engine::scaleTo(o, 0.9f, 0.2f).onComplete([&] {
        engine::scaleTo(o, 1, 0.2f).onComplete([&] { secondDone = world.time().frameCount; });
    });
    // The first tween ends on frame 12 and makes the second during that frame. The second has its
    // first step on frame 13 and ends on frame 24; if it were also stepped on frame 12, it would
    // end on frame 23.
    frames(12);
    EXPECT_EQ(o.localScale().x, 0.9f);
    frames(12);
    EXPECT_EQ(secondDone, 24);
    EXPECT_EQ(o.localScale().x, 1.0f);
}

// A tween made during a frame's component steps is stepped in that frame,
// so a "set at once" tween of no duration shows before the frame is drawn.
TEST_F(Timing, ZeroDurationTweenAppliesInTheFrameItIsMade) {
    auto& o = object();
    auto* hook = o.addComponent<OnUpdate>();
    frames(1);
    // Set after the first frame, so the tween is made from within the second frame's component
    // step. With no duration, a single step takes it to its end.
    hook->action = [&] { engine::moveLocalX(o, 5, 0); };
    frames(1);
    EXPECT_EQ(o.localPosition().x, 5.0f);
}

TEST_F(Timing, PausedTweenHoldsUntilPlayed) {
    auto& o = object();
    Tween t = engine::moveLocalX(o, 10, 1).setEase(Ease::Linear);
    frames(30);
    // A paused tween is still active and keeps its progress. The 30 paused frames do not count, so
    // it needs 30 more after play to finish.
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    t.play();
    EXPECT_TRUE(t.isPlaying());
    frames(30);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

TEST_F(Timing, RestartGoesBackToTheStartAndRunsTheStartActionAgain) {
    auto& o = object();
    int starts = 0;
    Tween t = engine::moveLocalX(o, 10, 1).setEase(Ease::Linear).onStart([&] { ++starts; });
    frames(45);
    // The start value is back before any frame runs. The start action runs once more with the new
    // run, and 30 frames later the move is half way, with nothing left of the 45 frames before.
    t.restart();
    EXPECT_EQ(o.localPosition().x, 0.0f);
    frames(30);
    EXPECT_EQ(starts, 2);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
}

} // namespace
} // namespace tweentest
