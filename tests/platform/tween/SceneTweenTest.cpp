/*
 * Exercises a component whose public fields describe one tween and whose play, restart and
 * complete calls drive it. The usual path is to take an object from the fixture, fill the fields
 * through moveX, advance the world with frames, then check the animated value, the playing state
 * and the completion count. The expected values count 60 frames to the second, so a linear one
 * second move is half done after frames(30). Fields are set before the run begins, while listeners
 * may also change during it.
 */
#include "TweenFixture.h"

#include "platform/core/Argument.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneTween;
using engine::Vec3;

class SceneTweens : public TweenTest {
protected:
    // Target and autoplay keep their defaults, so the component animates the object it sits on and
    // does nothing until a test calls play or sets the flag. The listener captures the fixture and
    // counts through it, so the count survives whatever happens to the component.
    SceneTween& moveX(engine::Object& o, float to) {
        auto* t = o.addComponent<SceneTween>();
        t->property = "localPosition";
        t->to = {to, 0, 0};
        t->duration = 1;
        t->ease = Ease::Linear;
        t->onComplete.addListener([this] { ++completions; });
        return *t;
    }
    // One total for all components made by moveX in a test, counting runs that reached their end.
    // It stops growing for a tween whose listeners were removed.
    int completions = 0;
};

TEST_F(SceneTweens, AutoplayRunsOnStartAndFiresItsEvent) {
    auto& o = object();
    // The flag is set after addComponent and still takes effect, because the component acts on it
    // once frames run rather than when it is added.
    moveX(o, 10).autoplay = true;
    frames(30);
    // Half way along a linear move from 0 to 10 is 5, checked with a tolerance because it comes
    // from accumulated time. The end value is compared exactly, since the last step must land on
    // it.
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(o.localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTweens, WaitsToBePlayedWithoutAutoplay) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    frames(30);
    EXPECT_EQ(o.localPosition().x, 0.0f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    EXPECT_TRUE(t.isPlaying());
    frames(60);
    EXPECT_EQ(o.localPosition().x, 10.0f);
}

// The map replaces the listeners of a pillar's tween before playing it;
// the run calls whatever listens when it ends.
TEST_F(SceneTweens, CompletionCallsTheListenersOfThatMoment) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    t.play();
    frames(30);
    int replaced = 0;
    // The swap happens half way through the run. A run that copied its listeners at play would
    // count in completions and leave replaced at 0.
    t.onComplete.removeAllListeners();
    t.onComplete.addListener([&] { ++replaced; });
    frames(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(replaced, 1);
}

TEST_F(SceneTweens, CompleteWithoutPlayJumpsToTheEnd) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    // No run exists at this point, yet the end value must be written and the event fired once, all
    // within the call and without a frame passing.
    t.complete();
    EXPECT_EQ(o.localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isPlaying());
}

TEST_F(SceneTweens, RestartPutsThePropertyBackToTheFirstStart) {
    auto& o = object();
    o.setLocalPosition({2, 0, 0});
    SceneTween& t = moveX(o, 10);
    t.play();
    frames(30);
    // The start value 2 is written back at once, before the next frame. Half way through the
    // second run gives 2 + (10 - 2) * 0.5 = 6. The interrupted first run never fires, so only one
    // completion is counted by the end.
    t.restart();
    EXPECT_EQ(o.localPosition().x, 2.0f);
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 6.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(completions, 1);
}

// A press animation: completed at once, then told to play, it plays again
// from where its first run started.
TEST_F(SceneTweens, PlayAfterTheEndReplaysFromTheFirstStart) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    t.play();
    frames(10);
    t.complete();
    t.play();
    frames(30);
    // A run that took its start from the current value would go from 10 to 10 and show 10 here.
    // The count is still 1, from complete, because the second run is only half over.
    EXPECT_NEAR(o.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTweens, FieldsShapeTheRun) {
    auto& o = object();
    o.setLocalPosition({4, 0, 0});
    SceneTween& t = moveX(o, 6);
    // With relative set, the 6 is added to the start: 4 + 6 = 10. The delay covers frames 1 to 30,
    // so frame 60 is half way up at 4 + 6 * 0.5 = 7, frame 90 is the top, and the yoyo loop is
    // back on 4 at frame 150. Two loops still make one completion.
    t.relative = true;
    t.delay = 0.5f;
    t.loops = 2;
    t.loopType = LoopType::Yoyo;
    t.play();
    frames(60);
    EXPECT_NEAR(o.localPosition().x, 7.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(o.localPosition().x, 10.0f, 1e-3f);
    frames(60);
    EXPECT_EQ(o.localPosition().x, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTweens, ExplicitStartAndUnscaledTime) {
    auto& o = object();
    o.setLocalScale({3, 3, 3});
    auto* t = o.addComponent<SceneTween>();
    t->property = "localScale";
    // The explicit start replaces the current scale of 3, so half way is 1 + (2 - 1) * 0.5 = 1.5.
    // No duration is set, so reaching half way after 30 frames also relies on a default of one
    // second. With the time scale at 0, only the unscaled flag lets the value move at all.
    t->useFrom = true;
    t->from = {1, 1, 1};
    t->to = {2, 2, 2};
    t->ease = Ease::Linear;
    t->unscaled = true;
    world.time().timeScale = 0;
    t->play();
    frames(30);
    EXPECT_NEAR(o.localScale().x, 1.5f, 1e-3f);
}

TEST_F(SceneTweens, AnimatesTheBoundTargetRatherThanItsOwnObject) {
    auto& holder = object("holder");
    auto& moved = object("moved");
    SceneTween& t = moveX(holder, 10);
    // The component stays on the holder and only the bound object may move. The property is
    // changed too, so both checks read the rect rather than the local position.
    t.target = engine::Handle<engine::Object>(&moved);
    t.property = "anchoredPosition";
    t.play();
    frames(60);
    EXPECT_EQ(holder.rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(moved.rect().anchoredPosition.x, 10.0f);
}

// How the interface will add its own properties: a colour of a component,
// owned by that component.
TEST_F(SceneTweens, RegisteredPropertiesAnimateComponents) {
    engine::SceneTweenProperty tint;
    tint.kind = engine::SceneTweenProperty::Kind::Color;
    // These accessors receive the object, not the component, and look the image up again on each
    // call. The property therefore applies only to objects that carry a FakeImage.
    tint.readColor = [](engine::Object& o) { return o.getComponent<FakeImage>()->color; };
    tint.writeColor = [](engine::Object& o, engine::Color c) { o.getComponent<FakeImage>()->color = c; };
    // Makes the image the owner of the run instead of the object. That is what lets
    // completeTweens(*image) below find exactly one tween.
    tint.owner = [](engine::Object& o) { return engine::TweenTarget::of(*o.getComponent<FakeImage>()); };
    services.part<engine::SceneTweenProperties>().add("testTint", tint);

    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    image->color = {1, 1, 1, 1};
    SceneTween& t = moveX(o, 0);
    t.property = "testTint";
    // A colour property takes its end from toColor, and the vector set by moveX plays no part.
    // Green goes from 1 to 0.5, so it is 0.75 half way.
    t.toColor = {0, 0.5f, 1, 0};
    t.play();
    frames(30);
    EXPECT_NEAR(image->color.g, 0.75f, 1e-4f);
    EXPECT_EQ(engine::completeTweens(*image), 1);
    EXPECT_EQ(image->color, (engine::Color{0, 0.5f, 1, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTweens, UnknownPropertyIsLoggedAndNothingRuns) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    t.property = "wobble";
    services.log.startCapture();
    services.log.setQuiet(true);
    // Each of the two calls must report the unknown name, which gives the two captured entries.
    // The failing complete must not fire the event either.
    t.play();
    t.complete();
    services.log.setQuiet(false);
    EXPECT_EQ(services.log.stopCapture().size(), 2u);
    frames(60);
    EXPECT_EQ(o.localPosition().x, 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(SceneTweens, DataBoundOperations) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    // Operations are chosen by name and need no arguments here. The result tells whether the name
    // was known, so an unknown one returns false. Restart and complete change the position at
    // once, with no frame between call and check.
    EXPECT_TRUE(t.invokeOperation("play", {}));
    frames(30);
    EXPECT_TRUE(t.invokeOperation("restart", {}));
    EXPECT_EQ(o.localPosition().x, 0.0f);
    EXPECT_TRUE(t.invokeOperation("complete", {}));
    EXPECT_EQ(o.localPosition().x, 10.0f);
    EXPECT_FALSE(t.invokeOperation("wobble", {}));
}

TEST_F(SceneTweens, DestroyedComponentStopsItsRun) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    t.play();
    frames(30);
    // Destroys the component but not the object, so the position can still be read. The tolerance
    // of 0.2 leaves room for one more frame of movement, which is 10 / 60, or about 0.17.
    world.destroy(&t);
    frames(60);
    EXPECT_NEAR(o.localPosition().x, 5.0f, 0.2f);
    EXPECT_EQ(completions, 0);
}

// Copies carry the fields, with a target inside the copied tree moved to
// the copy, but not the run.
TEST_F(SceneTweens, CopiesCarryFieldsNotTheRun) {
    auto& o = object("original");
    auto& child = *world.createObject("child", &o);
    SceneTween& t = moveX(o, 10);
    t.target = engine::Handle<engine::Object>(&child);
    t.play();
    frames(10);
    // The copy is taken in the middle of a run, so a copied run state would show as playing.
    engine::Object* copy = world.instantiate(o);
    auto* copied = copy->getComponent<SceneTween>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->target.get(), copy->find("child"));
    EXPECT_EQ(copied->to, (Vec3{10, 0, 0}));
    // Completing the copy moves the copied child and must leave the original run going. Had the
    // target not been moved to the copied tree, this would have written to the original's child.
    copied->complete();
    EXPECT_EQ(copy->find("child")->localPosition().x, 10.0f);
    EXPECT_TRUE(t.isPlaying());
}

// Collects what reflect() lists, as a scene loader sees it.
class FieldNames final : public engine::Reflector {
public:
    // Kept in visiting order, so the comparison in the test fixes the order of the fields as well
    // as their names.
    std::vector<std::string> names;
    std::vector<std::string> enumValues;
    void visit(const char* n, bool&) override { names.emplace_back(n); }
    void visit(const char* n, int&) override { names.emplace_back(n); }
    void visit(const char* n, float&) override { names.emplace_back(n); }
    void visit(const char* n, std::string&) override { names.emplace_back(n); }
    void visit(const char* n, engine::Vec2&) override { names.emplace_back(n); }
    void visit(const char* n, Vec3&) override { names.emplace_back(n); }
    void visit(const char* n, engine::Color&) override { names.emplace_back(n); }
    void visitObject(const char* n, engine::Handle<engine::Object>&) override { names.emplace_back(n); }
    void visitEvent(const char* n, engine::EventBase&) override { names.emplace_back(n); }
    void visitEnum(const char* n, engine::EnumSlot& slot) override {
        names.emplace_back(n);
        // The current value serves as an index into the slot's names, which holds only while the
        // names are listed in value order starting from 0.
        enumValues.push_back(slot.names()[static_cast<std::size_t>(slot.get())]);
    }
};

TEST_F(SceneTweens, ReflectListsEveryField) {
    auto& o = object();
    SceneTween& t = moveX(o, 10);
    // Ease is visited before loopType, so the enum values come out as Linear, set by moveX, and
    // then Yoyo.
    t.loopType = LoopType::Yoyo;
    FieldNames fields;
    t.reflect(fields);
    const std::vector<std::string> expected{
        "target", "property", "from",  "to",       "fromColor", "toColor",  "useFrom",  "duration",
        "delay",  "ease",     "loops", "loopType", "relative",  "unscaled", "autoplay", "onComplete"};
    EXPECT_EQ(fields.names, expected);
    EXPECT_EQ(fields.enumValues, (std::vector<std::string>{"Linear", "Yoyo"}));
}

} // namespace
} // namespace tweentest
