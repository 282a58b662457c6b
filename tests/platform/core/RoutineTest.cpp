/*
 * Drives coroutine routines frame by frame and checks on which frame they resume and what stops
 * them. A routine runs at once up to its first wait, inside startRoutine, so counters and notes
 * already hold one entry before the next frame. The tests step the world with WorldTest's frame
 * and compare frame numbers, notes or ticks. The routines write through references to locals of
 * the test, which must outlive them.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

using engine::Routine;

namespace {

// Notes the frame of `world` in which each step of a routine runs.
Routine waitThenNote(const engine::World& world, engine::WaitAwaiter wait, std::vector<long long>& frames) {
    // Runs inside startRoutine, so the first entry is the frame the wait began in and the second
    // the frame it ended in.
    frames.push_back(world.time().frameCount);
    co_await std::move(wait);
    frames.push_back(world.time().frameCount);
}

} // namespace

// The expected count is the wait divided by the frame length, rounded up, and at least one: 0.25 s
// at 30 frames a second is 7.5 frames, so 8, while a wait of zero still takes 1.
struct WaitCase {
    const char* name;
    double frameSeconds;
    double waitSeconds;
    bool unscaled;
    // Frames after the one in which the routine started.
    long long expectedFrames;
};

class RoutineWaitTest : public WorldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, TimedWaitEndsOnTheExpectedFrame) {
    const auto& c = GetParam();
    auto* r = make("r");
    frame(c.frameSeconds);
    std::vector<long long> frames;
    auto wait = c.unscaled ? engine::unscaledSeconds(c.waitSeconds) : engine::seconds(c.waitSeconds);
    r->startRoutine(waitThenNote(world, std::move(wait), frames));
    // The cap ends the loop if the wait never does; the longest case needs 60 frames.
    for (int i = 0; i < 400 && frames.size() < 2; ++i) {
        frame(c.frameSeconds);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaitTest,
    ::testing::Values(WaitCase{"oneSecondAt60", 1.0 / 60, 1.0, false, 60},
                      WaitCase{"threeFramesAt60", 1.0 / 60, 0.05, false, 3},
                      WaitCase{"betweenFramesRoundsUp", 1.0 / 60, 0.04, false, 3},
                      WaitCase{"zeroWaitsOneFrame", 1.0 / 60, 0.0, false, 1},
                      WaitCase{"quarterSecondAt30", 1.0 / 30, 0.25, false, 8},
                      WaitCase{"unscaledSecondAt50", 0.02, 1.0, true, 50},
                      // Sums that land a hair short of the wait, which the
                      // slack makes exact: fifty float frames of 0.02 s come
                      // to less than a second of game time, ten of 0.1 s to
                      // less than a second of real time.
                      WaitCase{"scaledSecondOfFloatFramesAt50", 0.02, 1.0, false, 50},
                      WaitCase{"unscaledSecondOfTenthsAt10", 0.1, 1.0, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, ScaledWaitsFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    auto* r = make("r");
    frame();
    std::vector<long long> scaled;
    std::vector<long long> unscaled;
    r->startRoutine(waitThenNote(world, engine::seconds(0.5), scaled));
    r->startRoutine(waitThenNote(world, engine::unscaledSeconds(0.5), unscaled));
    // Sixty frames are one second of real time, twice the unscaled wait, while game time stands
    // still. Once the scale is back at 1, the scaled wait still needs its full half second, which
    // is exactly the thirty frames given.
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(unscaled.size(), 2u);
    world.time().timeScale = 1;
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(scaled.size(), 2u);
}

namespace {

Routine child(std::vector<std::string>& steps) {
    steps.push_back("child begins");
    co_await engine::nextFrame();
    steps.push_back("child ends");
}

Routine parent(std::vector<std::string>& steps) {
    steps.push_back("parent begins");
    // Awaiting a routine runs it at once up to its own first wait, and the parent goes on in the
    // same frame in which the child ends.
    co_await child(steps);
    steps.push_back("parent after child");
    co_await child(steps);
    steps.push_back("parent ends");
}

Routine endOfFrameNote(std::vector<std::string>& steps) {
    co_await engine::endOfFrame();
    steps.push_back("end of frame");
    // Awaited during the end of a frame, this waits for the end of the next one and does not
    // resume twice in one frame.
    co_await engine::endOfFrame();
    steps.push_back("next end of frame");
}

Routine forever(int& ticks) {
    for (;;) {
        // Counts the start as well: after n frames the value is n + 1.
        ++ticks;
        co_await engine::nextFrame();
    }
}

} // namespace

TEST_F(WorldTest, NestedRoutinesRunInlineAndResumeTheirParent) {
    auto* r = make("r");
    frame();
    std::vector<std::string> steps;
    auto handle = r->startRoutine(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins"}));
    frame();
    // A single frame ends the first child, resumes the parent and begins the second child. The
    // parent's handle still counts as running while it waits on a child.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                               "parent after child", "child begins"}));
    EXPECT_TRUE(handle.isRunning());
    frame();
    EXPECT_EQ(steps.back(), "parent ends");
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(WorldTest, EndOfFrameWaitsResumeLateInTheSameFrame) {
    auto* r = make("r");
    frame();
    std::vector<std::string> steps;
    r->onUpdate = [&](Recorder& self) {
        self.startRoutine(endOfFrameNote(steps));
        // Clears the hook so that later frames do not start a second routine. It comes last
        // because it destroys the closure that holds the reference to steps.
        self.onUpdate = nullptr;
    };
    frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"end of frame"}));
    frame();
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(WorldTest, ConditionWaitsResumeOnTheFirstFrameTheyHold) {
    auto* r = make("r");
    frame();
    bool open = false;
    std::vector<long long> frames;
    r->startRoutine(waitThenNote(world, engine::until([&] { return open; }), frames));
    frame();
    frame();
    EXPECT_EQ(frames.size(), 1u);
    // Two frames passed with the condition false; it turns true between frames, so the third one
    // resumes the routine.
    open = true;
    frame();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 3);
}

TEST_F(WorldTest, RoutinesStopWithTheirObjectButNotWithTheirComponent) {
    auto* r = make("r");
    frame();
    int ticks = 0;
    r->startRoutine(forever(ticks));
    frame();
    EXPECT_EQ(ticks, 2);
    // Disabling the component leaves the routine ticking, from 2 to 3. Deactivating the object
    // ends it for good: switching the object on again does not bring it back.
    r->setEnabled(false);
    frame();
    EXPECT_EQ(ticks, 3);
    r->object().setActive(false);
    frame();
    r->object().setActive(true);
    frame();
    EXPECT_EQ(ticks, 3);

    int again = 0;
    r->startRoutine(forever(again));
    // The destroy lands at the end of the next frame, so the routine ticks once more, from 1 to 2,
    // and then no further.
    world.destroy(&r->object());
    frame();
    frame();
    EXPECT_EQ(again, 2);
}

TEST_F(WorldTest, StopAllFromInsideARoutineEndsIt) {
    auto* r = make("r");
    frame();
    int after = 0;
    // Owner and counter are parameters because a coroutine keeps those in its own frame, whereas
    // captures would stay in the lambda object.
    auto selfStopping = [](Recorder& owner, int& counter) -> Routine {
        co_await engine::nextFrame();
        // Stopping does not cut the running code short. The routine continues to its next wait, so
        // the first increment happens and the second never does.
        owner.stopAllRoutines();
        ++counter;
        co_await engine::nextFrame();
        ++counter;
    };
    int ticks = 0;
    auto handle = r->startRoutine(forever(ticks));
    r->startRoutine(selfStopping(*r, after));
    frame();
    frame();
    frame();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(WorldTest, StoppingOneRoutineLeavesTheOthers) {
    auto* r = make("r");
    frame();
    int a = 0;
    int b = 0;
    auto ha = r->startRoutine(forever(a));
    r->startRoutine(forever(b));
    r->stopRoutine(ha);
    frame();
    frame();
    // The 1 is the tick made on starting; the other routine adds two frames to its own and reaches
    // 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(WorldTest, RoutineOnAnInactiveObjectDoesNotStart) {
    auto* r = make("r");
    r->object().setActive(false);
    int ticks = 0;
    services.log.setQuiet(true);
    // Not even the part before the first wait runs, so ticks stays 0, and the returned handle can
    // still be asked whether it is running.
    auto handle = r->startRoutine(forever(ticks));
    services.log.setQuiet(false);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(handle.isRunning());
}
