/*
 * Checks which actions a tween runs, and in what order, for each way it can end: by itself,
 * through complete or kill, with its target destroyed, or from inside another action. Most tests
 * let the actions append words to a journal and compare the whole string, so a missing, repeated
 * or misplaced action shows up. Frame counts rest on 60 frames to the second. Later tests cover
 * routines that wait for a tween and objects that cannot be tweened at all.
 */
#include "TweenFixture.h"

#include "platform/tween/ObjectTweens.h"
#include "platform/tween/TweenWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;

// A tween of 1 s and two loops whose actions write to a journal.
class Actions : public TweenTest {
protected:
    Tween journaled(engine::Object& o, float to = 10) {
        return engine::moveLocalX(o, to, 1)
            .setLoops(2)
            .onStart([this] { journal += "start "; })
            .onStepComplete([this] { journal += "step "; })
            .onComplete([this] { journal += "complete "; })
            .onKill([this] { journal += "kill "; });
    }
    std::string journal;
};

TEST_F(Actions, NaturalEndRunsStartStepsCompleteThenKill) {
    auto& o = object();
    // The returned handle is dropped, and the tween runs on without it.
    journaled(o);
    frames(1);
    EXPECT_EQ(journal, "start ");
    // Each loop lasts 60 frames, so steps fall on frames 60 and 120. The last loop also writes its
    // step, before complete and kill.
    frames(119);
    EXPECT_EQ(journal, "start step step complete kill ");
}

struct EndCase {
    // Becomes the suffix of the test's name through the generator passed at instantiation, so it
    // must be unique and hold only letters, digits or underscores.
    const char* name;
    std::function<void(Tween&)> end;
    // With 0 the tween is ended before its first frame, so its start action has not run yet.
    int framesFirst;
    const char* journal;
    // Where the tween leaves x: at its end (10), or where it was.
    bool atEnd;
};

class EndingATween : public Actions, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingATween, RunsTheActionsItPromises) {
    const auto& c = GetParam();
    auto& o = object();
    Tween t = journaled(o);
    frames(c.framesFirst);
    // The position a kill must leave untouched: after 30 frames of the default easing x is about
    // 7.5, clearly apart from the end value 10.
    const float before = o.localPosition().x;
    // Drops the start action already written, so the journal holds only what the ending itself
    // causes.
    journal.clear();
    c.end(t);
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(o.localPosition().x, c.atEnd ? 10.0f : before);
    // An ended tween must stay silent, so further frames may add nothing.
    frames(5);
    EXPECT_EQ(journal, c.journal);
}

// Completing in the first of two loops writes a single step, not one for each loop left. The
// silent form moves x to 10 but runs no action, not even kill. Completing before the first frame
// still runs start first.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingATween,
    ::testing::Values(
        EndCase{"Complete", [](Tween& t) { t.complete(); }, 30, "step complete kill ", true},
        EndCase{"CompleteSilently", [](Tween& t) { t.complete(false); }, 30, "", true},
        EndCase{"CompleteBeforeStart", [](Tween& t) { t.complete(); }, 0, "start step complete kill ", true},
        EndCase{"Kill", [](Tween& t) { t.kill(); }, 30, "kill ", false},
        EndCase{"KillCompletingFirst", [](Tween& t) { t.kill(true); }, 30, "step complete kill ", true},
        EndCase{"KillTwice",
                [](Tween& t) {
                    t.kill();
                    // The tween has already ended, so asking for completion now neither moves x
                    // nor writes anything.
                    t.kill(true);
                },
                30, "kill ", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    // Returns how many tweens the call ended.
    std::function<int(engine::Object&)> end;
    const char* journal;
    bool atEnd;
};

class EndingATargetsTweens : public Actions, public ::testing::WithParamInterface<TargetCase> {};

// Every tween of the one target ends; another target's tween runs on.
TEST_P(EndingATargetsTweens, LeavesOtherTargetsAlone) {
    const auto& c = GetParam();
    auto& a = object("a");
    auto& other = object("other");
    journaled(a);
    // Has only a completion action, so "y " appears when this tween is completed and nothing
    // appears when it is killed.
    engine::moveLocalY(a, 20, 1).onComplete([this] { journal += "y "; });
    Tween untouched = engine::moveLocalX(other, 10, 1);
    frames(30);
    const engine::Vec3 before = a.localPosition();
    journal.clear();
    EXPECT_TRUE(engine::isTweening(a));
    // Two tweens belong to this target, the one along x and the one along y; the third belongs to
    // the other object.
    EXPECT_EQ(c.end(a), 2);
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(engine::isTweening(a));
    EXPECT_TRUE(untouched.isActive());
    if (c.atEnd) {
        EXPECT_EQ(a.localPosition(), (engine::Vec3{10, 20, 0}));
    } else {
        EXPECT_EQ(a.localPosition(), before);
    }
    // Together with the first 30 frames this exceeds the other tween's 60, so it must have arrived
    // by itself.
    frames(60);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(other.localPosition().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    PerTarget, EndingATargetsTweens,
    ::testing::Values(
        TargetCase{"Complete", [](engine::Object& o) { return engine::completeTweens(o); },
                   "step complete kill y ", true},
        TargetCase{"CompleteSilently", [](engine::Object& o) { return engine::completeTweens(o, false); }, "",
                   true},
        TargetCase{"Kill", [](engine::Object& o) { return engine::killTweens(o); }, "kill ", false},
        TargetCase{"KillCompletingFirst", [](engine::Object& o) { return engine::killTweens(o, true); },
                   "step complete kill y ", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, DestroyedObjectDropsItsTweensWithoutActions) {
    auto& o = object();
    Tween t = journaled(o);
    frames(10);
    journal.clear();
    world.destroy(&o);
    frames(1);
    EXPECT_FALSE(t.isActive());
    // The tween had 110 frames left, so its steps and completion would have fallen within these
    // 200.
    frames(200);
    EXPECT_EQ(journal, "");
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Actions, DestroyedComponentDropsItsTweensButTheObjectLivesOn) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    bool completed = false;
    // This tween's target is the component, while the move below targets the object, so destroying
    // the image ends only the fade.
    Tween fade = image->fade(1, 1).onComplete([&] { completed = true; });
    Tween move = engine::moveLocalX(o, 10, 1);
    frames(10);
    world.destroy(image);
    frames(60);
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

// Per-target calls know a component by its address whatever type the
// caller holds it as.
TEST_F(Actions, ComponentTargetsMatchThroughTheirBaseType) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    image->fade(1, 1);
    const engine::Component& asComponent = *image;
    EXPECT_TRUE(engine::isTweening(asComponent));
    // A component's tween does not count as one of its object's.
    EXPECT_FALSE(engine::isTweening(o));
    EXPECT_EQ(engine::completeTweens(asComponent), 1);
    EXPECT_EQ(image->alpha, 1.0f);
}

// The start action of a's tween kills b's tween in the first frame, before b has moved, so b stays
// at 0. On frame 30 a's completion starts a second tween and completes it on the spot, which puts
// "second-done" right after "a-done". The first tween is already completing at that moment and
// does not run its action again.
TEST_F(Actions, ActionsCanStartKillAndCompleteTweens) {
    auto& a = object("a");
    auto& b = object("b");
    Tween second;
    engine::moveLocalX(a, 10, 0.5f).onStart([&] { engine::killTweens(b); }).onComplete([&] {
        journal += "a-done ";
        second = engine::moveLocalY(a, 5, 0.5f).onComplete([this] { journal += "second-done "; });
        engine::completeTweens(a);
    });
    Tween later = engine::moveLocalX(b, 50, 1).onKill([this] { journal += "b-killed "; });
    frames(1);
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(b.localPosition().x, 0.0f);
    frames(29);
    // The tween made by the completion was completed there too.
    EXPECT_EQ(journal, "b-killed a-done second-done ");
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(a.localPosition(), (engine::Vec3{10, 5, 0}));
}

// An action that ends its own tween, or a tween the manager reaches later
// in the same frame, changes nothing already decided.
TEST_F(Actions, ActionsCanEndTheirOwnTweenAndLaterOnes) {
    auto& o = object();
    Tween self;
    // The action captures self by reference because the handle is assigned only after the whole
    // chain has run. The kill comes at the end of the first of three loops, so x stays at 10.
    self = engine::moveLocalX(o, 10, 1).setLoops(3).onStepComplete([&] { self.kill(); });
    Tween next = engine::moveLocalY(o, 10, 2).onKill([this] { journal += "next "; });
    // Ends on frame 60, when next is only half way through its 120 frames.
    engine::scaleTo(o, 2, 1).onComplete([&] { next.kill(); });
    frames(60);
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(next.isActive());
    EXPECT_EQ(journal, "next ");
    EXPECT_EQ(o.localPosition().x, 10.0f);
    frames(60);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

// The action's slot is free to change while the action runs.
TEST_F(Actions, ActionMayReplaceItsOwnSlot) {
    auto& o = object();
    Tween t;
    // Steps fall on frames 60, 120 and 180. The first writes "first" and swaps the action, and the
    // other two run the replacement.
    t = engine::moveLocalX(o, 1, 1).setLoops(3).onStepComplete([&] {
        journal += "first ";
        t.onStepComplete([&] { journal += "second "; });
    });
    frames(180);
    EXPECT_EQ(journal, "first second second ");
}

// Stands in for a routine of a game component awaiting a tween.
class Awaiter : public engine::Behaviour<Awaiter> {
public:
    static constexpr const char* kTypeName = "Awaiter";
    // The handle is taken by value so that the coroutine keeps its own copy while it is suspended.
    engine::Routine waitFor(Tween t) {
        co_await engine::waitForTween(t);
        resumedOn = world().time().frameCount;
    }
    // Zero means the routine has not resumed yet.
    long long resumedOn = 0;
};

TEST_F(Actions, RoutinesAwaitATweensEnd) {
    auto& o = object();
    auto* awaiter = o.addComponent<Awaiter>();
    Tween t = engine::moveLocalX(o, 1, 0.5f);
    awaiter->startRoutine(awaiter->waitFor(t));
    frames(30);
    // The tween lasts 30 frames, but the routine goes on only in the frame after its end.
    EXPECT_EQ(awaiter->resumedOn, 0);
    frames(1);
    EXPECT_EQ(awaiter->resumedOn, 31);
}

TEST_F(Actions, RoutinesAwaitingAKilledTweenGoOn) {
    auto& o = object();
    auto* awaiter = o.addComponent<Awaiter>();
    Tween t = engine::moveLocalX(o, 1, 5);
    awaiter->startRoutine(awaiter->waitFor(t));
    frames(3);
    // The tween would have run for 300 frames; the kill lets the routine resume in the next one.
    t.kill();
    frames(1);
    EXPECT_EQ(awaiter->resumedOn, 4);
}

// A template belongs to no world, so no manager takes its tween: the handle
// is empty, and everything done through it does nothing.
TEST_F(Actions, TemplateObjectsCannotBeTweened) {
    auto prefab = engine::Object::createTemplate("prefab");
    Tween t = engine::moveLocalX(*prefab, 1, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(manager.activeCount(), 0u);
    bool completed = false;
    t.setEase(Ease::Linear).onComplete([&completed] { completed = true; });
    t.complete();
    EXPECT_FALSE(completed);
    EXPECT_EQ(prefab->localPosition().x, 0);
}

} // namespace
} // namespace tweentest
