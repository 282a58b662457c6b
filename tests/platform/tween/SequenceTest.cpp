/*
 * Checks a timeline that holds tweens and callbacks and itself runs, loops, completes and dies
 * like a single tween. The tests build it before the first frame, step the world and compare a
 * journal of what ran on which frame, so one string covers both order and timing. A tween added to
 * a sequence passes from its target's control to the sequence's, which is why tweens that have
 * already started are refused. Sixty frames make one second.
 */
#include "TweenFixture.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace tweentest {
namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;

class Sequences : public TweenTest {
protected:
    // Appends "<what>@<frame> " to the journal.
    Tween::Action note(const char* what) {
        // The action keeps the pointer, not a copy of the text, so the argument must outlive the
        // sequence, as string literals do. The frame number is read when the action runs.
        return [this, what] {
            journal += std::string(what) + "@" + std::to_string(world.time().frameCount) + " ";
        };
    }
    // Every entry ends in a space, so the expected strings do too.
    std::string journal;
};

// a (1 s), b joined to a (0.5 s), a 0.5 s interval, then c (1 s), with a
// callback inserted at 0.25 s and one appended at the end.
TEST_F(Sequences, PlaceTweensAndCallbacksOnOneTimeline) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    // The append puts a at 0 to 1 s, and the join starts b with it. The interval moves the end to
    // 1.5 s, so c fills 1.5 to 2.5 s. The callback inserted at 0.25 s falls on frame 15 and adds
    // no length, and the last callback sits at the very end.
    s.append(engine::moveLocalX(o, 10, 1).setEase(Ease::Linear).onStart(note("a")).onComplete(note("a-end")))
        .join(engine::moveLocalY(o, 5, 0.5f).onStart(note("b")).onComplete(note("b-end")))
        .appendInterval(0.5f)
        .append(engine::scaleTo(o, 2, 1).onStart(note("c")).onComplete(note("c-end")))
        .insertCallback(0.25f, note("cb"))
        .appendCallback(note("last"));
    s.onComplete(note("seq-end"));
    EXPECT_FLOAT_EQ(s.length(), 2.5f);
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(o.localPosition().y, 5.0f);
    frames(150);
    // Three entries share frame 150 and their order matters: the tween ends first, then the
    // callback at the same time runs, then the sequence reports its own end.
    EXPECT_EQ(journal, "a@1 b@1 cb@15 b-end@30 a-end@60 c@90 c-end@150 last@150 seq-end@150 ");
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(o.localScale().x, 2.0f);
}

TEST_F(Sequences, InsertPlacesATweenAtItsTime) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    // The later tween is inserted first, so the position on the timeline comes from the given time
    // and not from the order of the calls.
    s.insert(1, engine::moveLocalX(o, 10, 0.5f).onStart(note("late")))
        .insert(0, engine::scaleTo(o, 3, 0.25f));
    // Frame 59 is the last one before the 1 s mark, so the late tween must not have touched the
    // position. Another 31 frames reach frame 90, which is 1 s plus its 0.5 s.
    frames(59);
    EXPECT_EQ(o.localPosition().x, 0.0f);
    EXPECT_EQ(o.localScale().x, 3.0f);
    frames(31);
    EXPECT_EQ(journal, "late@60 ");
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

TEST_F(Sequences, CompletingRunsEverythingLeftInOrder) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    s.append(engine::moveLocalX(o, 10, 1).onComplete(note("a"))).appendCallback(note("cb"));
    s.append(engine::moveLocalY(o, 4, 1).onComplete(note("b")));
    s.onComplete(note("seq"));
    frames(10);
    // Only a has begun by frame 10. The rest is still run through in timeline order, so every
    // entry carries the same frame number.
    s.complete();
    EXPECT_EQ(journal, "a@10 cb@10 b@10 seq@10 ");
    EXPECT_EQ(o.localPosition(), (engine::Vec3{10, 4, 0}));
}

TEST_F(Sequences, CompletingSilentlyRunsNoActionOfAnyTween) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    s.append(engine::moveLocalX(o, 10, 1).onComplete(note("a"))).appendCallback(note("cb"));
    s.append(engine::moveLocalY(o, 4, 1).onComplete(note("b")));
    s.onComplete(note("seq"));
    frames(10);
    // Passing false silences the actions of the sequence, its tweens and its callbacks, while the
    // end values are still written.
    s.complete(false);
    EXPECT_EQ(journal, "");
    EXPECT_EQ(o.localPosition(), (engine::Vec3{10, 4, 0}));
}

// A killed sequence stops its tweens where they are, silently.
TEST_F(Sequences, KillingStopsItsTweens) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    Tween a = engine::moveLocalX(o, 10, 1).onComplete(note("a"));
    s.append(a);
    frames(30);
    s.kill();
    // Read after the kill and compared exactly, so the check does not depend on where the default
    // ease had brought the object.
    const float x = o.localPosition().x;
    frames(60);
    EXPECT_EQ(o.localPosition().x, x);
    EXPECT_EQ(journal, "");
}

// A tween in a sequence belongs to it: killing its target's tweens leaves
// it to the sequence.
TEST_F(Sequences, SequencedTweensAreNotTheirTargetsToControl) {
    auto& o = object();
    Sequence s = Sequence::create(world);
    s.append(engine::moveLocalX(o, 10, 1));
    // One frame gets the sequence going, so the tween is really moving its object when it is
    // looked up through the target and not found.
    frames(1);
    EXPECT_FALSE(engine::isTweening(o));
    EXPECT_EQ(engine::killTweens(o), 0);
    frames(59);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

TEST_F(Sequences, RestartLoopsReplayTheirTweens) {
    auto& o = object();
    int starts = 0;
    Sequence s = Sequence::create(world);
    s.append(engine::moveLocalX(o, 10, 0.5f).setEase(Ease::Linear).onStart([&] {
         ++starts;
     })).appendCallback(note("cb"));
    s.setLoops(3);
    // Each loop lasts 30 frames, so frame 45 is half way through the second loop: the position has
    // jumped back and reached 5 again, and the start action has run twice.
    frames(45);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(starts, 2);
    frames(45);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(journal, "cb@30 cb@60 cb@90 ");
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

TEST_F(Sequences, TweenOfADestroyedTargetIsSkipped) {
    auto& gone = object("gone");
    auto& stays = object("stays");
    Sequence s = Sequence::create(world);
    s.append(engine::moveLocalX(gone, 10, 0.5f).onComplete(note("gone")));
    s.append(engine::moveLocalX(stays, 10, 0.5f).onComplete(note("stays")));
    frames(10);
    world.destroy(&gone);
    // The destroyed target's tween keeps its place on the timeline. The second tween still begins
    // at 0.5 s and ends on frame 60 instead of moving forward.
    frames(50);
    EXPECT_EQ(journal, "stays@60 ");
}

TEST_F(Sequences, RefuseStartedTweensAndUnsupportedSettings) {
    auto& o = object();
    Tween running = engine::moveLocalX(o, 10, 1);
    frames(1);
    services.log.startCapture();
    services.log.setQuiet(true);
    Sequence s = Sequence::create(world);
    // Each of the three calls is refused with one log entry: the tween that has already started,
    // the yoyo loops and the ease. The sequence stays empty with length 0, and the running tween
    // remains with its target.
    s.append(running).setLoops(2, engine::LoopType::Yoyo).setEase(Ease::InBack);
    services.log.setQuiet(false);
    EXPECT_EQ(services.log.stopCapture().size(), 3u);
    EXPECT_FLOAT_EQ(s.length(), 0.0f);
    EXPECT_TRUE(engine::isTweening(o));
}

} // namespace
} // namespace tweentest
