#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"

#include <functional>

namespace uitest {
namespace {

using engine::Button;
using engine::Object;
using engine::Vec2;

constexpr Vec2 kA{600, 540};
constexpr Vec2 kB{1600, 540};
constexpr Vec2 kNowhere{100, 100};
constexpr Vec2 kSize{300, 200};

// Two buttons side by side, counting their clicks.
class Clicks : public UiTest {
public:
    Clicks() {
        a = button("a", kA);
        b = button("b", kB);
    }
    Button* button(const std::string& name, Vec2 at, Object* parent = nullptr) {
        auto* btn = panel(name, at, kSize, parent).addComponent<Button>();
        btn->onClick.addListener([this, name] { clicked.push_back(name); });
        return btn;
    }
    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> clicked;
};

struct Gesture {
    const char* name;
    std::vector<Vec2> path; // down at the first point, moves, up at the last
    std::vector<std::string> clicked;
};

class ClickGestures : public Clicks, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ClickGestures, ClickOnlyWhenReleasedOverThePressedButton) {
    const auto& path = GetParam().path;
    input.pointerDown(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        input.pointerMove(path[i]);
    }
    input.pointerUp(path.back());
    EXPECT_EQ(clicked, GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(Paths, ClickGestures,
                         ::testing::Values(Gesture{"Tap", {kA, kA}, {"a"}},
                                           Gesture{
                                               "SlideWithinTheButton", {kA, {650, 560}, {700, 600}}, {"a"}},
                                           Gesture{"ReleasedOutside", {kA, {600, 900}, {600, 900}}, {}},
                                           Gesture{"ReleasedOnAnotherButton", {kA, kB, kB}, {}},
                                           Gesture{"LeftAndCameBack", {kA, kNowhere, kA}, {"a"}},
                                           Gesture{"PressedOnNothing", {kNowhere, kA, kA}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press on a picture inside a button is the button's.
TEST_F(Clicks, PressOnAChildReachesTheButton) {
    panel("icon", kA, {50, 50}, &a->object());
    tap(kA);
    EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

// A popup that opens over the button between press and release takes the
// release: the button is not clicked.
TEST_F(Clicks, CoverAppearingBeforeReleaseStopsTheClick) {
    input.pointerDown(kA);
    panel("popup", kA, {1000, 1000});
    input.pointerUp(kA);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Clicks, NonInteractableButtonDoesNotClick) {
    a->interactable = false;
    tap(kA);
    EXPECT_TRUE(clicked.empty());
}

// A hidden-but-blocking screen over a button swallows the tap, and a
// non-interactable one takes it without acting: neither lets it through to
// the button beneath.
TEST_F(Clicks, NonInteractableScreenSwallowsTheTap) {
    auto& screen = box("screen", kA, {1000, 1000});
    auto* group = screen.addComponent<engine::ScreenGroup>();
    button("inside", kA, &screen);
    group->interactable = false;
    tap(kA);
    EXPECT_TRUE(clicked.empty());
    group->interactable = true;
    tap(kA);
    EXPECT_EQ(clicked, std::vector<std::string>{"inside"});
}

TEST_F(Clicks, HiddenScreenLetsTheTapThrough) {
    auto& screen = box("screen", kA, {1000, 1000});
    screen.addComponent<engine::ScreenGroup>()->hide();
    button("inside", kA, &screen);
    tap(kA);
    EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

// The pointer-down trigger fires at the press, before any release.
TEST_F(Clicks, PointerDownTriggerFiresAtThePress) {
    auto* trigger = a->object().addComponent<engine::EventTrigger>();
    int downs = 0;
    trigger->pointerDown.addListener([&] { ++downs; });
    input.pointerDown(kA);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(clicked.empty());
    input.pointerUp(kA);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

// Fingers are pointers of their own: two at once each click their button.
TEST_F(Clicks, TwoFingersPressTwoButtons) {
    input.touchDown(0, kA);
    input.touchDown(1, kB);
    input.touchUp(1, kB);
    input.touchUp(0, kA);
    EXPECT_EQ(clicked, (std::vector<std::string>{"b", "a"}));
}

// Dragging a list by one of its buttons scrolls the list, and the button
// does not click when the finger lifts over it.
TEST_F(Clicks, DragTakesThePressFromTheButton) {
    auto& view = panel("view", {1170, 540}, {2000, 400});
    auto* scroll = view.addComponent<engine::ScrollView>();
    auto& content = box("content", {1170, 540}, {4000, 400}, &view);
    scroll->content = content.handle();
    scroll->vertical = false;
    button("entry", {1170, 540}, &content);
    int drags = 0;
    scroll->beginDrag.addListener([&] { ++drags; });
    const float before = content.worldPosition().x;

    input.pointerDown({1170, 540});
    input.pointerMove({1140, 540});
    input.pointerMove({1100, 540});
    input.pointerUp({1100, 540});

    // The drag begins at the first move past the threshold, and follows the
    // pointer from there.
    EXPECT_EQ(drags, 1);
    EXPECT_FLOAT_EQ(content.worldPosition().x, before - 40);
    EXPECT_TRUE(clicked.empty());
}

// A trigger that waits for a tap, on an entry of a list: a press that turns
// into a drag of the list raises nothing, a tap raises its press at the
// release; a trigger that does not wait raises it at once.
TEST_F(Clicks, WaitingTriggerActsOnlyOnATap) {
    auto& view = panel("view", {1170, 540}, {2000, 400});
    auto* scroll = view.addComponent<engine::ScrollView>();
    auto& content = box("content", {1170, 540}, {4000, 400}, &view);
    scroll->content = content.handle();
    auto& entry = panel("entry", {1170, 540}, kSize, &content);
    entry.addComponent<Button>();
    auto* trigger = entry.addComponent<engine::EventTrigger>();
    trigger->waitForTap = true;
    int presses = 0;
    trigger->pointerDown.addListener([&] { ++presses; });

    input.pointerDown({1170, 540});
    input.pointerMove({1100, 540});
    input.pointerUp({1100, 540});
    EXPECT_EQ(presses, 0);

    input.pointerDown({1100, 540});
    EXPECT_EQ(presses, 0);
    input.pointerUp({1100, 540});
    EXPECT_EQ(presses, 1);

    trigger->waitForTap = false;
    input.pointerDown({1100, 540});
    EXPECT_EQ(presses, 2);
    input.pointerUp({1100, 540});
    EXPECT_EQ(presses, 2);
}

// A small wobble under the drag threshold is still a tap.
TEST_F(Clicks, WobbleBelowTheThresholdIsATap) {
    auto* scroll = a->object().addComponent<engine::ScrollView>();
    int drags = 0;
    scroll->beginDrag.addListener([&] { ++drags; });
    input.pointerDown(kA);
    input.pointerMove({kA.x + engine::InputRouter::kDragThreshold - 1, kA.y});
    input.pointerUp({kA.x + engine::InputRouter::kDragThreshold - 1, kA.y});
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

// Losing focus mid-press ends the press: the release never comes, and no
// click may come of it.
TEST_F(Clicks, FocusLossEndsThePress) {
    input.pointerDown(kA);
    input.applicationFocus(false);
    input.applicationFocus(true);
    input.pointerUp(kA);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(input.pointerHeld());
}

// A button destroyed during the press is simply gone at the release.
TEST_F(Clicks, ButtonDestroyedDuringThePress) {
    input.pointerDown(kA);
    world.destroy(&a->object());
    frames(1);
    input.pointerUp(kA);
    EXPECT_TRUE(clicked.empty());
}

} // namespace
} // namespace uitest
