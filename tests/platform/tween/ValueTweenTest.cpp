/*
 * Runs property tweens on a world stepped a sixtieth of a second at a time, so a duration of 1 is
 * 60 frames, and checks the values they leave. One parameterised test puts the layout tweens
 * through a shared script; the others cover offsets, loops, explicit starts and component setters.
 * A tween gets its options first, then frames() lets time pass, then the property is read back.
 */
#include "TweenFixture.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tweentest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// The start function must use a duration of 1, because the test looks for the end after 60 frames.
// The end includes the axes the tween leaves alone, so a stray write fails.
struct PropertyCase {
    const char* name;
    std::function<Tween(Object&)> start;
    std::function<Vec3(const Object&)> read;
    Vec3 end;
};

class ObjectProperty : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

// Each layout tween lands exactly on its value, through a parent that moves
// and scales its children so that local and world space differ.
TEST_P(ObjectProperty, LandsOnItsEndValue) {
    const auto& c = GetParam();
    auto& parent = object("parent");
    parent.setLocalPosition({100, 50, 0});
    parent.setLocalScale({2, 2, 1});
    // The child starts on its parent, so world tweens must undo offset and scale: from world x
    // 1270, reaching 300 takes a local x of (300 - 1270) / 2 = -485.
    Object& o = *world.createObject("o", &parent);
    Tween t = c.start(o);
    frames(30);
    // Still short of the end halfway, which a tween that jumped there at once would fail.
    EXPECT_NE(c.read(o), c.end);
    frames(30);
    EXPECT_FALSE(t.isActive());
    const Vec3 got = c.read(o);
    EXPECT_NEAR(got.x, c.end.x, 1e-3f);
    EXPECT_NEAR(got.y, c.end.y, 1e-3f);
    EXPECT_NEAR(got.z, c.end.z, 1e-3f);
}

Vec3 flat(Vec2 v) {
    return {v.x, v.y, 0};
}

// Single axis cases expect the other axes where the child began: 0 locally, 1270 and 590 in the
// world. Scaling by one number writes z too. The last argument makes each name a test suffix, so
// names must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Layout, ObjectProperty,
    ::testing::Values(PropertyCase{"Local",
                                   [](Object& o) {
                                       return engine::moveLocal(o, {10, -20, 3}, 1);
                                   },
                                   [](const Object& o) { return o.localPosition(); },
                                   {10, -20, 3}},
                      PropertyCase{"LocalY",
                                   [](Object& o) { return engine::moveLocalY(o, -1500, 1); },
                                   [](const Object& o) { return o.localPosition(); },
                                   {0, -1500, 0}},
                      PropertyCase{"LocalX",
                                   [](Object& o) { return engine::moveLocalX(o, 33, 1); },
                                   [](const Object& o) { return o.localPosition(); },
                                   {33, 0, 0}},
                      PropertyCase{"World",
                                   [](Object& o) {
                                       return engine::moveWorld(o, {300, 200, 0}, 1);
                                   },
                                   [](const Object& o) { return o.worldPosition(); },
                                   {300, 200, 0}},
                      PropertyCase{"WorldX",
                                   [](Object& o) { return engine::moveWorldX(o, 0, 1); },
                                   [](const Object& o) { return o.worldPosition(); },
                                   {0, 590, 0}},
                      PropertyCase{"WorldY",
                                   [](Object& o) { return engine::moveWorldY(o, 40, 1); },
                                   [](const Object& o) { return o.worldPosition(); },
                                   {1270, 40, 0}},
                      PropertyCase{"Anchored",
                                   [](Object& o) {
                                       return engine::moveAnchored(o, {5, 15}, 1);
                                   },
                                   [](const Object& o) { return flat(o.rect().anchoredPosition); },
                                   {5, 15, 0}},
                      PropertyCase{"Scale",
                                   [](Object& o) {
                                       return engine::scaleTo(o, {0.9f, 0.5f, 1}, 1);
                                   },
                                   [](const Object& o) { return o.localScale(); },
                                   {0.9f, 0.5f, 1}},
                      PropertyCase{"UniformScale",
                                   [](Object& o) { return engine::scaleTo(o, 0.9f, 1); },
                                   [](const Object& o) { return o.localScale(); },
                                   {0.9f, 0.9f, 0.9f}},
                      PropertyCase{"SizeDelta",
                                   [](Object& o) {
                                       return engine::sizeDeltaTo(o, {100, 40}, 1);
                                   },
                                   [](const Object& o) { return flat(o.rect().sizeDelta); },
                                   {100, 40, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using ValueTweens = TweenTest;

// The y move ends at frame 30 while x runs on to 60; if the x move wrote back the whole vector it
// began with, y would return to 0.
TEST_F(ValueTweens, OneAxisMoveLeavesTheOtherAxesToOtherTweens) {
    auto& o = object();
    engine::moveLocalX(o, 10, 1);
    engine::moveLocalY(o, -30, 0.5f);
    frames(60);
    EXPECT_EQ(o.localPosition(), (Vec3{10, -30, 0}));
}

TEST_F(ValueTweens, RelativeAddsTheEndToTheStart) {
    auto& o = object();
    o.setLocalPosition({5, 7, 0});
    engine::moveLocal(o, {10, -2, 0}, 1).setRelative();
    frames(60);
    EXPECT_EQ(o.localPosition(), (Vec3{15, 5, 0}));
}

TEST_F(ValueTweens, AdditiveMovesSumWithEachOther) {
    auto& o = object();
    o.setLocalPosition({1, 1, 0});
    // Each move adds only its own change: x ends at 1 + 10 = 11, y at 1 + 20 = 21. The second ends
    // at frame 30 and its 20 must stay.
    engine::moveLocal(o, {10, 0, 0}, 1).setRelative().setAdditive();
    engine::moveLocal(o, {0, 20, 0}, 0.5f).setRelative().setAdditive().setEase(Ease::InCubic);
    frames(60);
    EXPECT_NEAR(o.localPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(o.localPosition().y, 21.0f, 1e-4f);
}

// The hover of a selected gem: a move to its place while an additive bob
// runs back and forth on top; once the move ends the bob swings about the
// place, and after a whole number of round trips it is back on it.
TEST_F(ValueTweens, AdditiveBobRidesOnAnAbsoluteMove) {
    auto& gem = object();
    engine::moveWorld(gem, {1200, 600, 0}, 1);
    // A leg takes 30 frames and Yoyo runs the next one backwards, so the offset is 0 again every
    // 60 frames.
    engine::moveLocal(gem, {0, 25, 0}, 0.5f)
        .setRelative()
        .setAdditive()
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo);
    frames(60);
    EXPECT_NEAR(gem.worldPosition().x, 1200.0f, 1e-3f);
    EXPECT_NEAR(gem.worldPosition().y, 600.0f, 1e-3f);
    // Half a leg on, InOutSine is at 0.5, so y is 600 + 25 * 0.5 = 612.5.
    frames(15);
    EXPECT_NEAR(gem.worldPosition().y, 612.5f, 1e-3f);
    frames(45);
    EXPECT_NEAR(gem.worldPosition().y, 600.0f, 1e-3f);
    // Frame 120 closes the second round trip, so the offset left behind by the kill is 0.
    engine::killTweens(gem);
    frames(30);
    EXPECT_NEAR(gem.worldPosition().y, 600.0f, 1e-3f);
}

// An additive tween killed by another tween's action in the frame's step
// stays where it was, its offset included.
TEST_F(ValueTweens, AdditiveTweenKilledDuringTheStepKeepsItsOffset) {
    auto& gem = object();
    Tween bob = engine::moveLocalY(gem, 12, 1).setRelative().setAdditive().setEase(Ease::Linear);
    // The scale completes in frame 30, so the kill comes in the middle of that frame's step. bob
    // is captured by reference and must outlive the frames.
    engine::scaleTo(gem, 2, 0.5f).onComplete([&] { bob.kill(); });
    frames(29);
    const float held = gem.localPosition().y;
    EXPECT_NEAR(held, 12 * 29 / 60.0f, 1e-4f);
    frames(5);
    EXPECT_FALSE(bob.isActive());
    // The bob must not take its share of frame 30 either, which would add 12 / 60 = 0.2.
    EXPECT_NEAR(gem.localPosition().y, held, 1e-4f);
}

// A quarter of the way from 0 to 1 is 0.25; from the 0.5 found it would be 0.625.
TEST_F(ValueTweens, ExplicitStartReplacesTheValueFound) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    image->alpha = 0.5f;
    image->fade(1, 1).setFrom(0.0f).setEase(Ease::Linear);
    frames(15);
    EXPECT_NEAR(image->alpha, 0.25f, 1e-4f);
}

TEST_F(ValueTweens, StartOfTheWrongTypeIsLoggedAndIgnored) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    image->alpha = 0.5f;
    services.log.startCapture();
    services.log.setQuiet(true);
    // The type is checked inside setFrom, since the capture closes before a frame runs. From the
    // kept 0.5, half way to 1 is 0.75.
    image->fade(1, 1).setFrom(Vec3{}).setEase(Ease::Linear);
    services.log.setQuiet(false);
    EXPECT_EQ(services.log.stopCapture().size(), 1u);
    frames(30);
    EXPECT_NEAR(image->alpha, 0.75f, 1e-4f);
}

// Components add their own setters through the generic tweens.
TEST_F(ValueTweens, ComponentFloatAndColourTweens) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    image->color = {1, 1, 1, 1};
    const engine::Color grey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};
    image->fade(0.7f, 0.4f);
    image->tint(grey, 0.2f).setEase(Ease::Linear);
    // Half of the 12 frame tint: (1 + 0.588) / 2 = 0.794 for red. Alpha is 1 at both ends and must
    // not drift.
    frames(6);
    EXPECT_NEAR(image->color.r, (1 + grey.r) / 2, 1e-4f);
    EXPECT_EQ(image->color.a, 1.0f);
    frames(18);
    EXPECT_EQ(image->alpha, 0.7f);
    EXPECT_EQ(image->color, grey);
}

// Two fades of one volume both act, and both completion actions run.
TEST_F(ValueTweens, TwoTweensOfOnePropertyBothRunToTheirEnds) {
    auto& o = object();
    auto* image = o.addComponent<FakeImage>();
    int done = 0;
    // Stops at 0.3 in frame 30; the longer fade writes on to frame 60, so its 1.0 is what stays.
    image->fade(0.3f, 0.5f).onComplete([&] { ++done; });
    image->fade(1.0f, 1.0f).onComplete([&] { ++done; });
    frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(image->alpha, 1.0f);
}

TEST_F(ValueTweens, TextTweensTakeNoOffsets) {
    auto& o = object();
    auto* text = o.addComponent<FakeImage>();
    services.log.startCapture();
    services.log.setQuiet(true);
    // Each of the two setters logs its own refusal, and the reveal still plays to its full text.
    text->reveal("abc", 1, false).setRelative().setAdditive();
    services.log.setQuiet(false);
    EXPECT_EQ(services.log.stopCapture().size(), 2u);
    frames(60);
    EXPECT_EQ(text->text, "abc");
}

} // namespace
} // namespace tweentest
