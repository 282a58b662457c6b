/*
 * Steps a small world by hand to check three menu components: a reveal that fills a material's
 * cutoff or scales, moves or runs a tween on its object, the decorations such a reveal sets off,
 * and a child object switched by the alpha of screen groups. One fixture holds the services, the
 * world and a single material, and the parameterised suites derive from it. A test sets the public
 * fields first, then requests the reveal through StartAnimate or calls a method directly, and
 * reads the flags and values back after a counted number of frames. Time moves only through
 * frames(), so the expected times are exact to the frame.
 */
#include "menu/MaskAnimater.h"
#include "menu/MeshEnabler.h"
#include "menu/ObjectAnimate.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/ScreenGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gemsort {
namespace {

// An interval of 0.1 s is six of these frames and a duration of 0.5 s is thirty, which is where
// the frame counts in the tests come from.
constexpr double kFrame = 1.0 / 60;

class Reveals : public ::testing::Test {
protected:
    MaskAnimater& reveal(const std::string& name) {
        engine::Object* o = world.createObject(name);
        return *o->addComponent<MaskAnimater>();
    }
    // Binds everything a river needs but leaves StartAnimate unset, so the test chooses when the
    // request is made. The starting cutoff is not set here either; it has to be put on the
    // material before the first frame.
    MaskAnimater& river(float endValue, float speed, float interval) {
        MaskAnimater& r = reveal("River");
        r.Animateriver = true;
        r.RiverMaterial = engine::Asset<engine::Material>(material);
        r.EndValue = endValue;
        r.Speed = speed;
        r.interval = interval;
        return r;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kFrame);
        }
    }
    // Reads the same material object that river() binds, so what a reveal writes shows up here.
    float cutoff() const { return material->getFloat(MaskAnimater::kCutoff); }

    // The world is built from a reference to the services, so they must be declared before it:
    // members are constructed in this order and destroyed in reverse.
    engine::Services services;
    engine::World world{services};
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
};

// A river from dry (0) to full (1) by steps of 0.25, one every 0.1 s: the
// first step as the request is taken, the fourth, which fills it, 0.3 s
// later, and the finish one interval after that.
TEST_F(Reveals, RiverFillsStepByStepAndFinishesOneIntervalLater) {
    material->setFloat(MaskAnimater::kCutoff, 0);
    MaskAnimater& r = river(1, 0.25f, 0.1f);
    frames(1);
    r.StartAnimate = true;
    std::vector<std::pair<double, float>> steps;
    std::optional<double> finished;
    float last = cutoff();
    // The limit of 60 frames is 1 s, well past the 0.5 s the fill needs, so a river that never
    // finishes fails the checks below instead of looping for ever.
    for (int i = 0; i < 60 && !finished; ++i) {
        frames(1);
        // Only a changed cutoff is recorded, so the frame that merely reports the finish adds no
        // fifth step.
        if (cutoff() != last) {
            last = cutoff();
            steps.emplace_back(world.time().time, last);
        }
        if (r.Finishedanimation) {
            finished = world.time().time;
        }
    }
    // This must stop the test on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(steps.size(), 4u);
    const double first = steps.front().first;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[i].second, 0.25f * static_cast<float>(i + 1));
        // Times are measured from the first step, so the frame that takes the request does not
        // matter. Half a frame of tolerance pins step i to exactly 6 * i frames after the first:
        // the fourth comes at 18 frames, 0.3 s.
        EXPECT_NEAR(steps[i].first - first, 0.1 * static_cast<double>(i), kFrame / 2);
    }
    ASSERT_TRUE(finished);
    EXPECT_NEAR(*finished - first, 0.4, kFrame / 2);
    EXPECT_FALSE(r.StartAnimate);
}

// A river already at its end finishes without a step.
TEST_F(Reveals, FullRiverFinishesAtOnce) {
    material->setFloat(MaskAnimater::kCutoff, 1);
    MaskAnimater& r = river(1, 0.25f, 0.1f);
    r.StartAnimate = true;
    frames(1);
    EXPECT_TRUE(r.Finishedanimation);
    EXPECT_EQ(cutoff(), 1);
}

// Scenery grows to its scale over its duration and then reports finished.
TEST_F(Reveals, ScaleRevealGrowsThenFinishes) {
    MaskAnimater& s = reveal("Palm");
    s.object().setLocalScale({0, 0, 1});
    s.animateScale = true;
    s.ScaleToAnimate = {0.9f, 0.9f, 1};
    s.Duration = 0.5f;
    s.StartAnimate = true;
    frames(2);
    EXPECT_FALSE(s.StartAnimate);
    EXPECT_FALSE(s.Finishedanimation);
    EXPECT_GT(s.object().localScale().x, 0);
    // With the two frames above this makes 32, about 0.53 s, just past the duration of 0.5 s.
    frames(30);
    EXPECT_TRUE(s.Finishedanimation);
    EXPECT_FLOAT_EQ(s.object().localScale().x, 0.9f);
}

// Each kind of reveal finishes at once when completed: flags set, and the
// end reached (a scale or move within its 0.01 s).
struct CompleteCase {
    // Also becomes the suffix of the generated test name, so it must be unique within the suite
    // and hold only letters, digits or underscores.
    const char* name;
    friend void PrintTo(const CompleteCase& c, std::ostream* os) { *os << c.name; }
    bool scale;
    bool position;
    bool custom;
    bool river;
};

class Completing : public Reveals, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(Completing, FinishesAtOnce) {
    const auto& c = GetParam();
    material->setFloat(MaskAnimater::kCutoff, 0);
    // Every case gets the river's material and end value, even when the next line turns the river
    // off; the cutoff checks can then show that the other kinds leave the material alone.
    MaskAnimater& r = river(0.8f, 0.1f, 0.1f);
    r.Animateriver = c.river;
    r.animateScale = c.scale;
    r.ScaleToAnimate = {1.1f, 1.1f, 1};
    r.animatePosition = c.position;
    r.PositionToAnimate = {400, 300, 0};
    r.animateCustom = c.custom;
    auto* tween = r.object().addComponent<engine::SceneTween>();
    tween->property = "localScale";
    // Differs from the 1.1 of ScaleToAnimate, so the final scale tells which of the two kinds ran.
    tween->to = {0.5f, 0.5f, 1};
    // Far longer than the two frames stepped below, so 0.5 can be reached in time only if
    // Complete() cuts the tween short.
    tween->duration = 5;
    r.CustomAnimate = engine::Handle<engine::SceneTween>(tween);
    r.object().setLocalScale({0, 0, 1});
    // No frame passes before Complete(), so the request is still pending and has to be cleared by
    // that call.
    r.StartAnimate = true;
    r.Complete();
    EXPECT_TRUE(r.Finishedanimation);
    EXPECT_FALSE(r.StartAnimate);
    // Read before any frame is stepped: a river must jump to its end within the call itself.
    EXPECT_EQ(cutoff(), c.river ? 0.8f : 0.0f);
    frames(2);
    if (c.scale) {
        EXPECT_FLOAT_EQ(r.object().localScale().x, 1.1f);
    }
    if (c.custom) {
        EXPECT_FLOAT_EQ(r.object().localScale().x, 0.5f);
    }
    if (c.position) {
        EXPECT_NEAR(r.object().worldPosition().x, 400, 1e-3f);
        EXPECT_NEAR(r.object().worldPosition().y, 300, 1e-3f);
    }
    EXPECT_EQ(cutoff(), c.river ? 0.8f : 0.0f) << "the request was taken back";
}

// The four flags stand in the order scale, position, custom, river, and each case sets exactly
// one.
INSTANTIATE_TEST_SUITE_P(Kinds, Completing,
                         ::testing::Values(CompleteCase{"Scale", true, false, false, false},
                                           CompleteCase{"Position", false, true, false, false},
                                           CompleteCase{"Custom", false, false, true, false},
                                           CompleteCase{"River", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reveal with no kind enabled has nothing to finish.
TEST_F(Reveals, CompleteWithNothingEnabledFinishesNothing) {
    MaskAnimater& r = reveal("Nothing");
    r.Complete();
    EXPECT_FALSE(r.Finishedanimation);
}

// A flourish plays when its reveal starts on a picture still hidden, and not
// on one already shown.
struct FlourishCase {
    const char* name;
    friend void PrintTo(const FlourishCase& c, std::ostream* os) { *os << c.name; }
    bool river;
    // The y scale of scenery, or the cutoff of a river, at the moment the reveal starts.
    float scaleOrCutoff;
    float threshold;
    bool plays;
};

class Flourishes : public Reveals, public ::testing::WithParamInterface<FlourishCase> {};

TEST_P(Flourishes, PlayOnlyOnAHiddenPicture) {
    const auto& c = GetParam();
    MaskAnimater& r = c.river ? river(1, 0.1f, 0.1f) : reveal("Hut");
    if (c.river) {
        material->setFloat(MaskAnimater::kCutoff, c.scaleOrCutoff);
    } else {
        r.animateScale = true;
        // The x scale is negative in every scenery case. A plain signed comparison would take -1
        // as below the threshold of 0.05 and play the flourish on a grown picture.
        r.object().setLocalScale({-c.scaleOrCutoff, c.scaleOrCutoff, 1});
    }
    auto* decoration = r.object().addComponent<ObjectAnimate>();
    decoration->TriggerToHold = c.threshold;
    decoration->animateCustom = true;
    engine::Object* hopper = world.createObject("Hop");
    auto* hop = hopper->addComponent<engine::SceneTween>();
    hop->property = "localPosition";
    hop->relative = true;
    hop->to = {0, 10, 0};
    // One second is 60 frames, so a hop that was started is still playing when it is checked after
    // two.
    hop->duration = 1;
    decoration->CustomAnimate = engine::Handle<engine::SceneTween>(hop);
    r.AnimateObjects = {engine::Handle<ObjectAnimate>(decoration)};
    r.AnimateThisObjects();
    EXPECT_EQ(decoration->StartAnimate, c.plays);
    // The reveal hands itself to the decoration whether or not the flourish plays.
    EXPECT_EQ(decoration->AnimaterToCheck.get(), &r);
    frames(2);
    // The request is used up within two frames; from then on only the running tween shows that the
    // flourish played.
    EXPECT_FALSE(decoration->StartAnimate);
    EXPECT_EQ(hop->isPlaying(), c.plays);
}

// RiverAtTheThreshold has cutoff and threshold both at 0.1 and still plays, so an equal value
// counts as hidden.
INSTANTIATE_TEST_SUITE_P(Pictures, Flourishes,
                         ::testing::Values(FlourishCase{"UngrownScenery", false, 0, 0.05f, true},
                                           FlourishCase{"GrownScenery", false, 1, 0.05f, false},
                                           FlourishCase{"MirroredGrownScenery", false, 1, 0.99f, false},
                                           FlourishCase{"DryRiver", true, 0, 0.1f, true},
                                           FlourishCase{"RiverAtTheThreshold", true, 0.1f, 0.1f, true},
                                           FlourishCase{"FilledRiver", true, 1, 0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The decoration shows while its screen shows and the screens that hide it
// do not; with only its screen bound it follows that screen; any other
// binding leaves it alone.
struct MeshCase {
    const char* name;
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }
    // For these three, no value means the group is not bound at all, while 0 means it is bound and
    // hidden; the component treats the two differently.
    std::optional<float> parent;
    std::optional<float> other;
    std::optional<float> third;
    bool shown;
};

class Meshes : public Reveals, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(Meshes, ShowTheChildWhileItsScreenIsUp) {
    const auto& c = GetParam();
    auto* enabler = world.createObject("Enabler")->addComponent<MeshEnabler>();
    engine::Object* child = world.createObject("Birds");
    enabler->Child = child->handle();
    // Without an alpha the field keeps its empty handle.
    auto group = [&](std::optional<float> alpha, engine::Handle<engine::ScreenGroup>& field) {
        if (alpha) {
            auto* g = world.createObject("Group")->addComponent<engine::ScreenGroup>();
            g->alpha = *alpha;
            field = engine::Handle<engine::ScreenGroup>(g);
        }
    };
    group(c.parent, enabler->ParentGroup);
    group(c.other, enabler->OtherCondition);
    group(c.third, enabler->TheOtherOtherCondition);
    frames(1);
    EXPECT_EQ(child->activeSelf(), c.shown);
}

// An alpha of 0.2 already counts as up for the child's own screen, and 0.05 on a covering one is
// enough to hide it. In ThirdMissingLeavesIt the screen is hidden, yet the child stays active as
// created, which shows that the component did not touch it.
INSTANTIATE_TEST_SUITE_P(
    Bindings, Meshes,
    ::testing::Values(MeshCase{"ScreenUpNothingOver", 1, 0, 0, true},
                      MeshCase{"ScreenFadingIn", 0.2f, 0, 0, true}, MeshCase{"ScreenHidden", 0, 0, 0, false},
                      MeshCase{"PopupOver", 1, 0.05f, 0, false}, MeshCase{"CoverOver", 1, 0, 1, false},
                      MeshCase{"OnlyItsScreenUp", 1, std::nullopt, std::nullopt, true},
                      MeshCase{"OnlyItsScreenHidden", 0, std::nullopt, std::nullopt, false},
                      MeshCase{"ThirdMissingLeavesIt", 0, 0, std::nullopt, true},
                      MeshCase{"NoScreenLeavesIt", std::nullopt, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gemsort
