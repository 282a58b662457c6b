#include "audio/SoundWorld.h"

#include "audio/TapFeedback.h"
#include "audio/UIOptions.h"
#include "audio/UIOptionsWithoutTriggers.h"
#include "platform/audio/ClipAssets.h"
#include "platform/core/Log.h"
#include "platform/tween/SceneTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Toggle.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using audiotest::kFrame;
using gemsort::TapFeedback;

constexpr engine::Vec2 kCentre{1170, 540};

// The two names of the tap feedback component behave the same; every case
// runs with each.
struct Kind {
    const char* name;
    std::function<TapFeedback*(engine::Object&)> add;
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

const Kind kKinds[] = {
    {"UIOptions", [](engine::Object& o) { return o.addComponent<gemsort::UIOptions>(); }},
    {"UIOptionsWithoutTriggers",
     [](engine::Object& o) { return o.addComponent<gemsort::UIOptionsWithoutTriggers>(); }},
};

// A control in the middle of the canvas, as the scenes build one: a picture
// that takes the pointer, and a button (or a toggle) with an event trigger
// and the tap feedback, whose click is a steady half-second clip.
class TapFeedbackTest : public audiotest::SoundWorld, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override { stepSeconds(0.5); }

    TapFeedback* makeControl(bool toggle = false) {
        control = world.createObject("Control");
        control->setSize({200, 100});
        control->setWorldPosition({kCentre.x, kCentre.y, 0});
        control->addComponent<engine::Image>();
        if (toggle) {
            control->addComponent<engine::Toggle>();
        } else {
            button = control->addComponent<engine::Button>();
        }
        control->addComponent<engine::EventTrigger>();
        TapFeedback* made = GetParam().add(*control);
        made->SfxClip = engine::ClipAsset(audiotest::steadyClip("click", 0.5), "click");
        made->onInteraction.addListener([this] { ++interactions; });
        return made;
    }
    void started() { world.step(kFrame); }

    void tap() {
        auto& input = engine::InputRouter::of(world);
        input.pointerDown(kCentre);
        input.pointerUp(kCentre);
    }
    float scale() const { return control->localScale().x; }
    std::string clickPlayer() { return player(0).clip() ? player(0).clip()->name() : ""; }

    engine::Object* control = nullptr;
    engine::Button* button = nullptr;
    int interactions = 0;
};

// The press: the click at once, the control shrinks by 0.2 over 0.1 s and
// comes back over the next 0.1 s, and only then the control acts.
TEST_P(TapFeedbackTest, ClicksShrinksAndThenActs) {
    TapFeedback* feedback = makeControl();
    started();
    tap();
    EXPECT_EQ(clickPlayer(), "click");
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_TRUE(feedback->Clicked);
    stepSeconds(0.1);
    EXPECT_NEAR(scale(), 0.8f, 1e-4);
    stepSeconds(0.1 - kFrame);
    EXPECT_EQ(interactions, 0) << "not before the control is back";
    world.step(kFrame);
    EXPECT_EQ(interactions, 1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(feedback->Clicked);
}

// Pressing again while the feedback runs changes nothing: one click, one
// shrink, one action.
TEST_P(TapFeedbackTest, TwoPressesWithinTheFeedbackGiveOne) {
    makeControl();
    started();
    tap();
    float lowest = 1;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 6) {
            tap();
            // A second click would have restarted the player.
            EXPECT_NEAR(player(0).time(), 6 * kFrame, 0.002);
        }
        world.step(kFrame);
        lowest = std::min(lowest, scale());
        if (frame >= 6 && frame < 11) {
            EXPECT_GT(scale(), 0.8f - 1e-4f) << "frame " << frame;
        }
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(interactions, 1);
    tap();
    stepSeconds(0.2);
    EXPECT_EQ(interactions, 2) << "a press after the feedback is a new one";
}

// The pause stops game time; the press runs on real time all the same.
TEST_P(TapFeedbackTest, PressWhilePausedStillAnimates) {
    makeControl();
    started();
    world.time().timeScale = 0;
    tap();
    stepSeconds(0.1);
    EXPECT_NEAR(scale(), 0.8f, 1e-4);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(interactions, 1);
}

TEST_P(TapFeedbackTest, NonInteractableButtonStaysSilentAndStill) {
    TapFeedback* feedback = makeControl();
    started();
    button->interactable = false;
    tap();
    feedback->OnClickEvent();
    stepSeconds(0.3);
    EXPECT_EQ(clickPlayer(), "");
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(interactions, 0);
    EXPECT_FALSE(feedback->Clicked);
}

// Enter (or Space) on the selected control gives the same feedback as a tap.
TEST_P(TapFeedbackTest, SubmitGivesTheFeedback) {
    makeControl();
    started();
    auto& input = engine::InputRouter::of(world);
    input.setSelected(control);
    input.keyDown(engine::Key::Space);
    input.keyUp(engine::Key::Space);
    EXPECT_EQ(clickPlayer(), "click");
    stepSeconds(0.2);
    EXPECT_EQ(interactions, 1);
}

// A sound-only switch clicks at every change, on and off, from code or from
// a tap, and neither shrinks nor acts.
TEST_P(TapFeedbackTest, SoundOnlyToggleClicksAtEveryChange) {
    TapFeedback* feedback = makeControl(true);
    feedback->OnlySound = true;
    started();
    auto* toggle = control->getComponent<engine::Toggle>();
    const std::function<void()> changes[] = {
        [&] { toggle->setIsOn(true); },
        [&] { toggle->setIsOn(false); },
        [&] { tap(); },
        [&] { tap(); },
    };
    for (const auto& change : changes) {
        player(0).setClip(nullptr);
        change();
        EXPECT_EQ(clickPlayer(), "click");
        EXPECT_FALSE(feedback->Clicked);
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(scale(), 1);
    }
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(interactions, 0);
}

// Sound only on a button: the click, nothing else.
TEST_P(TapFeedbackTest, SoundOnlyButtonOnlyClicks) {
    TapFeedback* feedback = makeControl();
    feedback->OnlySound = true;
    started();
    tap();
    EXPECT_EQ(clickPlayer(), "click");
    EXPECT_FALSE(feedback->Clicked);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(interactions, 0);
}

// A press animation prepared in the scene is replayed from its start, and
// the control acts at once.
TEST_P(TapFeedbackTest, PreparedAnimationPlaysInsteadOfTheShrink) {
    TapFeedback* feedback = makeControl();
    auto* animation = control->addComponent<engine::SceneTween>();
    animation->property = "localScale";
    animation->to = {1.3f, 1.3f, 1};
    animation->duration = 0.5f;
    feedback->TweenAnimation = animation;
    started();
    tap();
    EXPECT_EQ(interactions, 1);
    EXPECT_FALSE(feedback->Clicked);
    EXPECT_TRUE(animation->isPlaying());
    stepSeconds(0.25);
    EXPECT_GT(scale(), 1.05f);
    EXPECT_LT(scale(), 1.3f);
    tap();
    EXPECT_EQ(interactions, 2);
    world.step(kFrame);
    EXPECT_LT(scale(), 1.1f) << "the second press starts the animation over";
}

TEST_P(TapFeedbackTest, WithoutSoundManagerItRunsSilently) {
    world.destroy(managerObject);
    world.step(kFrame);
    makeControl();
    started();
    tap();
    stepSeconds(0.2);
    EXPECT_EQ(interactions, 1);
}

TEST_P(TapFeedbackTest, WithoutEventTriggerItSaysSoAndTakesNoPress) {
    control = world.createObject("Bare");
    control->setSize({200, 100});
    control->setWorldPosition({kCentre.x, kCentre.y, 0});
    control->addComponent<engine::Image>();
    control->addComponent<engine::Button>();
    GetParam().add(*control)->onInteraction.addListener([this] { ++interactions; });
    services.log.startCapture();
    started();
    const auto lines = services.log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Bare: no event trigger"), std::string::npos) << lines[0];
    tap();
    stepSeconds(0.3);
    EXPECT_EQ(interactions, 0);
}

TEST_P(TapFeedbackTest, TestFunctionOnlyActs) {
    TapFeedback* feedback = makeControl();
    started();
    feedback->testFunction();
    EXPECT_EQ(interactions, 1);
    EXPECT_EQ(clickPlayer(), "");
    EXPECT_FALSE(feedback->Clicked);
}

INSTANTIATE_TEST_SUITE_P(Names, TapFeedbackTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped click, heard: the mix is silent before the press and carries
// the click's energy in the first moments after it.
class ShippedClick : public audiotest::SoundWorld {
protected:
    ShippedClick() : SoundWorld({.dataPath = GEMSORT_SOURCE_ASSETS}) { engine::registerClipAssets(services); }
};

TEST_F(ShippedClick, IsHeardRightAfterThePress) {
    engine::Object* control = world.createObject("Control");
    control->setSize({200, 100});
    control->setWorldPosition({kCentre.x, kCentre.y, 0});
    control->addComponent<engine::Image>();
    control->addComponent<engine::Button>();
    control->addComponent<engine::EventTrigger>();
    auto* feedback = control->addComponent<gemsort::UIOptions>();
    feedback->SfxClip = engine::ClipAsset("Sfx_Click", services.assets);
    ASSERT_TRUE(feedback->SfxClip.shared()) << "the shipped click loads";
    stepSeconds(0.5);
    const double pressed = capture.seconds();
    auto& input = engine::InputRouter::of(world);
    input.pointerDown(kCentre);
    input.pointerUp(kCentre);
    stepSeconds(0.5);
    EXPECT_EQ(capture.peak(0, pressed), 0) << "silence before the press";
    const double onset = capture.rms(pressed, pressed + 0.05);
    EXPECT_GT(onset, 0.02) << "the click within 50 ms of the press";
    EXPECT_GT(capture.peak(pressed, pressed + 0.05), 0.2);
    EXPECT_LT(capture.rms(pressed + 0.4, pressed + 0.5), onset / 10) << "a click, not a drone";
}

} // namespace
