#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/Animator.h"

namespace uitest {
namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using Mode = engine::AnimatorConditionMode;

AnimatorCondition when(std::string parameter, Mode mode, int threshold = 0) {
    return {std::move(parameter), mode, threshold};
}

// A level button's machine: locked, unlocked, solved, written as the scene
// file would write it, with a gem and a pillar child.
class Animators : public UiTest {
public:
    Animators() {
        auto& o = box("button", {500, 500}, {100, 100});
        gem = &box("Gem", {500, 500}, {50, 50}, &o);
        pillar = &box("Pillar", {500, 500}, {50, 50}, &o);
        gem->setActive(false);
        animator = o.addComponent<Animator>();
        animator->parameters = {{"isUnlocked", AnimatorParameterType::Bool, 0},
                                {"isSolved", AnimatorParameterType::Bool, 0},
                                {"ClipNumber", AnimatorParameterType::Int, 1}};
        animator->states = {{"Locked", {"Pillar"}, {"Gem"}, {}},
                            {"Unlocked", {}, {}, {}},
                            {"Solved", {"Gem"}, {"Pillar"}, {}}};
        animator->transitions = {{"Locked", "Unlocked", {when("isUnlocked", Mode::IsTrue)}},
                                 {"Unlocked", "Locked", {when("isUnlocked", Mode::IsFalse)}}};
    }
    engine::Object* gem = nullptr;
    engine::Object* pillar = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animators, StartsInTheFirstStateAndFollowsABool) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "Locked");
    animator->setBool("isUnlocked", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Unlocked");
    EXPECT_FALSE(animator->isInTransition());
    animator->setBool("isUnlocked", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Locked");
}

// A parameter set by any component during a frame is acted on in that
// frame, since animators step after every frame step.
// Unlocks its animator in its frame step.
class Unlocker : public engine::Behaviour<Unlocker> {
public:
    static constexpr const char* kTypeName = "Unlocker";
    engine::Handle<Animator> target;

protected:
    void update() override { target->setBool("isUnlocked", true); }
};

TEST_F(Animators, ParameterSetDuringAFrameActsInThatFrame) {
    // Placed after the animator's object, so its frame step comes later.
    box("late", {0, 0}, {1, 1}).addComponent<Unlocker>()->target = engine::Handle<Animator>(animator);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Unlocked");
}

struct ConditionCase {
    const char* name;
    Mode mode;
    int threshold;
    int value;
    bool fires;
};

class Conditions : public Animators, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, DecideTheTransition) {
    const auto& c = GetParam();
    const bool boolean = c.mode == Mode::IsTrue || c.mode == Mode::IsFalse;
    const std::string parameter = boolean ? "isSolved" : "ClipNumber";
    animator->transitions = {{"Locked", "Solved", {when(parameter, c.mode, c.threshold)}}};
    if (boolean) {
        animator->setBool(parameter, c.value != 0);
    } else {
        animator->setInteger(parameter, c.value);
    }
    frames(1);
    EXPECT_EQ(animator->currentState(), c.fires ? "Solved" : "Locked");
}

INSTANTIATE_TEST_SUITE_P(Modes, Conditions,
                         ::testing::Values(ConditionCase{"TrueHolds", Mode::IsTrue, 0, 1, true},
                                           ConditionCase{"TrueFails", Mode::IsTrue, 0, 0, false},
                                           ConditionCase{"FalseHolds", Mode::IsFalse, 0, 0, true},
                                           ConditionCase{"EqualsHolds", Mode::Equals, 2, 2, true},
                                           ConditionCase{"EqualsFails", Mode::Equals, 2, 3, false},
                                           ConditionCase{"NotEqualHolds", Mode::NotEqual, 2, 3, true},
                                           ConditionCase{"NotEqualFails", Mode::NotEqual, 2, 2, false},
                                           ConditionCase{"GreaterHolds", Mode::Greater, 2, 3, true},
                                           ConditionCase{"GreaterFailsWhenEqual", Mode::Greater, 2, 2, false},
                                           ConditionCase{"LessHolds", Mode::Less, 2, 1, true},
                                           ConditionCase{"LessFailsWhenEqual", Mode::Less, 2, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every condition of a transition must hold.
TEST_F(Animators, AllConditionsMustHold) {
    animator->transitions = {
        {"Locked", "Solved", {when("isSolved", Mode::IsTrue), when("ClipNumber", Mode::Equals, 3)}}};
    animator->setBool("isSolved", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Locked");
    animator->setInteger("ClipNumber", 3);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Solved");
}

// Entering a state switches the children it names on and off.
TEST_F(Animators, StatesSwitchChildren) {
    animator->transitions.push_back({"Locked", "Solved", {when("isSolved", Mode::IsTrue)}});
    frames(1);
    EXPECT_TRUE(pillar->activeSelf());
    EXPECT_FALSE(gem->activeSelf());
    animator->setBool("isSolved", true);
    frames(1);
    EXPECT_TRUE(gem->activeSelf());
    EXPECT_FALSE(pillar->activeSelf());
}

// Entering a state plays its tweens again from their start; a state that
// does not name them leaves them alone.
TEST_F(Animators, StatesPlayTheirTweens) {
    auto* pop = gem->addComponent<engine::SceneTween>();
    pop->property = "localScale";
    pop->useFrom = true;
    pop->from = {2, 2, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.5f;
    pop->ease = engine::Ease::Linear;
    animator->states[2].play = {"Gem"};
    animator->transitions.push_back({"Locked", "Solved", {when("isSolved", Mode::IsTrue)}});
    frames(1);
    EXPECT_EQ(gem->localScale().x, 1);
    animator->setBool("isSolved", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Solved");
    EXPECT_EQ(gem->localScale().x, 2) << "put back to its start as the state is entered";
    frames(15);
    EXPECT_NEAR(gem->localScale().x, 1.5f, 0.02f);
    frames(30);
    EXPECT_EQ(gem->localScale().x, 1);
}

// A transition with a duration blends: the target is next (and its children
// switched) from the start, and current once the blend is over.
TEST_F(Animators, BlendReportsTheNextState) {
    animator->transitions = {{"Locked", "Solved", {when("isSolved", Mode::IsTrue)}, -1, 0.25f}};
    frames(1);
    animator->setBool("isSolved", true);
    frames(1);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->currentState(), "Locked");
    EXPECT_EQ(animator->nextState(), "Solved");
    EXPECT_TRUE(gem->activeSelf());
    frames(14);
    EXPECT_TRUE(animator->isInTransition());
    frames(1);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentState(), "Solved");
    EXPECT_EQ(animator->nextState(), "");
}

// A state with an exit time hands over once it has run that long: a clip
// that plays, then goes back to idle.
TEST_F(Animators, ExitTimeEndsAState) {
    animator->states = {{"Idle", {}, {}, {}}, {"Clip", {}, {}, {}}};
    animator->transitions = {{"Idle", "Clip", {when("ClipNumber", Mode::Equals, 2)}},
                             {"Clip", "Idle", {}, 0.5f, 0.1f}};
    animator->setInteger("ClipNumber", 2);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Clip");
    animator->setInteger("ClipNumber", 1);
    frames(29);
    EXPECT_FALSE(animator->isInTransition());
    frames(1);
    EXPECT_EQ(animator->nextState(), "Idle");
    frames(6);
    EXPECT_EQ(animator->currentState(), "Idle");
}

// A transition from any state leaves whatever state the machine is in, but
// not the target itself over and over.
TEST_F(Animators, AnyStateTransition) {
    animator->transitions.push_back({"", "Solved", {when("isSolved", Mode::IsTrue)}});
    animator->setBool("isUnlocked", true);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Unlocked");
    animator->setBool("isSolved", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Solved");
    frames(10);
    EXPECT_EQ(animator->currentState(), "Solved");
    EXPECT_NEAR(animator->currentStateTime(), 10 * kFrame, 1e-4);
}

// Level buttons are set up while their screen is hidden: values set before
// the animator has ever run are kept.
TEST_F(Animators, ValuesSetWhileInactiveAreKept) {
    animator->object().setActive(false);
    animator->setBool("isUnlocked", true);
    frames(2);
    EXPECT_EQ(animator->currentState(), "Locked");
    animator->object().setActive(true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Unlocked");
}

TEST_F(Animators, UnknownParameterIsLoggedOnceAndReadsNothing) {
    services.log.startCapture();
    animator->setBool("Show_ArrowLeft", true);
    animator->setBool("Show_ArrowLeft", false);
    const bool read = animator->getBool("Show_ArrowLeft");
    const auto lines = services.log.stopCapture();
    EXPECT_FALSE(read);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Show_ArrowLeft"), std::string::npos);
}

// Speed 0 and a paused game both freeze a blend where it is.
TEST_F(Animators, FrozenClocksHoldTheBlend) {
    animator->transitions = {{"Locked", "Solved", {when("isSolved", Mode::IsTrue)}, -1, 0.1f}};
    animator->setBool("isSolved", true);
    frames(1);
    ASSERT_TRUE(animator->isInTransition());
    animator->speed = 0;
    frames(30);
    EXPECT_TRUE(animator->isInTransition());
    animator->speed = 1;
    world.time().timeScale = 0;
    frames(30);
    EXPECT_TRUE(animator->isInTransition());
    world.time().timeScale = 1;
    frames(6);
    EXPECT_EQ(animator->currentState(), "Solved");
}

// Rebinding starts over: the default state, entered again, and the
// parameters' defaults.
TEST_F(Animators, RebindStartsOver) {
    animator->setBool("isUnlocked", true);
    animator->setInteger("ClipNumber", 3);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Unlocked");
    pillar->setActive(false);
    animator->rebind();
    frames(1);
    EXPECT_EQ(animator->currentState(), "Locked");
    EXPECT_FALSE(animator->getBool("isUnlocked"));
    EXPECT_EQ(animator->getInteger("ClipNumber"), 1);
    EXPECT_TRUE(pillar->activeSelf());
}

// Playing a state jumps to it at once, leaving a blend, and switches its
// children.
TEST_F(Animators, PlayJumpsToAState) {
    animator->transitions = {{"Locked", "Unlocked", {when("isUnlocked", Mode::IsTrue)}, -1, 1}};
    animator->setBool("isUnlocked", true);
    frames(1);
    ASSERT_TRUE(animator->isInTransition());
    animator->play("Solved");
    EXPECT_EQ(animator->currentState(), "Solved");
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_TRUE(gem->activeSelf());
    EXPECT_TRUE(animator->invokeOperation("play", {std::string("Locked")}));
    EXPECT_EQ(animator->currentState(), "Locked");
}

// A copy starts afresh in the default state with the declared defaults.
TEST_F(Animators, CopyStartsAfresh) {
    animator->setBool("isUnlocked", true);
    frames(1);
    auto* copy = world.instantiate(animator->object())->getComponent<Animator>();
    EXPECT_FALSE(copy->getBool("isUnlocked"));
    frames(1);
    EXPECT_EQ(copy->currentState(), "Locked");
}

} // namespace
} // namespace uitest
