#include "UiFixture.h"

#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace uitest {
namespace {

using engine::Object;
using engine::ScrollView;
using engine::Vec2;

// A viewport 1000 x 400 centred at (1170, 540), so its lower-left corner is
// at (670, 340), over content whose size each test chooses.
class Scrolling : public UiTest {
public:
    void make(Vec2 contentSize) {
        view = &panel("view", {1170, 540}, {1000, 400});
        scroll = view->addComponent<ScrollView>();
        content = &box("content", {1170, 540}, contentSize, view);
        scroll->content = content->handle();
    }
    // The content's lower-left corner.
    Vec2 corner() const { return content->worldCorners()[0]; }
    void place(Vec2 lowerLeft) {
        const Vec2 now = corner();
        const auto p = content->worldPosition();
        content->setWorldPosition({p.x + lowerLeft.x - now.x, p.y + lowerLeft.y - now.y, 0});
    }

    Object* view = nullptr;
    Object* content = nullptr;
    ScrollView* scroll = nullptr;
};

struct PositionCase {
    const char* name;
    Vec2 contentSize;
    Vec2 contentCorner;
    float horizontal;
    float vertical;
};

class Positions : public Scrolling, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Positions, NormalisedAgainstTheHiddenPart) {
    const auto& c = GetParam();
    make(c.contentSize);
    place(c.contentCorner);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.horizontal, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.vertical, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Content, Positions,
                         ::testing::Values(
                             // 3000 wide: 2000 hidden. Left edges together: 0; right edges: 1.
                             PositionCase{"LeftEnd", {3000, 400}, {670, 340}, 0, 0},
                             PositionCase{"RightEnd", {3000, 400}, {-1330, 340}, 1, 0},
                             PositionCase{"Quarter", {3000, 400}, {170, 340}, 0.25f, 0},
                             // 1200 tall: 800 hidden; the bottom edges together read 0.
                             PositionCase{"Top", {1000, 1200}, {670, -460}, 0, 1},
                             PositionCase{"ThreeQuartersUp", {1000, 1200}, {670, -260}, 0, 0.75f},
                             // No larger than the viewport: nothing to scroll.
                             PositionCase{"SmallContent", {800, 300}, {700, 400}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting a position moves the content so that it reads back, held to 0..1.
TEST_F(Scrolling, SettingMovesTheContent) {
    make({3000, 1200});
    scroll->setHorizontalNormalizedPosition(0.4f);
    EXPECT_NEAR(corner().x, 670 - 800, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.4f, 1e-5f);
    scroll->setVerticalNormalizedPosition(1.25f);
    EXPECT_NEAR(corner().y, 340 - 800, 1e-3f);
    scroll->setHorizontalNormalizedPosition(-3);
    EXPECT_NEAR(corner().x, 670, 1e-3f);
}

// Positions are the same however the content is scaled: they are shares of
// the hidden part, measured on the canvas.
TEST_F(Scrolling, ScaledContentReadsTheSame) {
    make({1500, 400});
    content->setLocalScale({2, 1, 1});
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(corner().x, 670 - 1000, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(Scrolling, SmallContentDoesNotMove) {
    make({800, 300});
    const Vec2 before = corner();
    scroll->setHorizontalNormalizedPosition(1);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_EQ(corner(), before);
}

// A drag begins once the pointer has moved past the threshold and moves the
// content with the pointer from there (so it never jumps), on the free axes
// only and no further than the content's edge; it reports its start, steps
// and end.
TEST_F(Scrolling, DragFollowsThePointerWithinTheEdges) {
    make({3000, 400});
    scroll->vertical = false;
    scroll->setHorizontalNormalizedPosition(0);
    std::vector<std::string> events;
    scroll->beginDrag.addListener([&] { events.push_back("begin"); });
    scroll->drag.addListener([&] { events.push_back("drag"); });
    scroll->endDrag.addListener([&] { events.push_back("end"); });

    input.pointerDown({1170, 540});
    input.pointerMove({1150, 550});
    EXPECT_EQ(corner(), (Vec2{670, 340}));
    input.pointerMove({1050, 600});
    EXPECT_EQ(corner(), (Vec2{570, 340}));
    input.pointerMove({-5000, 600});
    EXPECT_EQ(corner(), (Vec2{-1330, 340}));
    input.pointerUp({-5000, 600});
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}));
    EXPECT_FALSE(scroll->isDragging());
}

// The speed a drag leaves behind is how fast the content moved in the last
// frame of the drag.
TEST_F(Scrolling, FlingSpeedIsTheDragsSpeed) {
    make({5000, 400});
    scroll->setHorizontalNormalizedPosition(0.5f);
    input.pointerDown({1170, 540});
    input.pointerMove({1160, 540});
    frames(1, 0.1);
    input.pointerMove({1060, 540});
    frames(1, 0.1);
    input.pointerUp({1060, 540});
    EXPECT_NEAR(scroll->velocity().x, -1000, 1e-2f);
}

struct Stepping {
    const char* name;
    int frames;
    double seconds;
};

class Coasting : public Scrolling, public ::testing::WithParamInterface<Stepping> {};

// A coasting content keeps decelerationRate of its speed per second, however
// the second is cut into frames, and covers about v0 (1 - r) / ln(1 / r) in
// that second.
TEST_P(Coasting, KeepsTheRateOfItsSpeedPerSecond) {
    make({20000, 400});
    scroll->vertical = false;
    scroll->decelerationRate = 0.5f;
    scroll->setHorizontalNormalizedPosition(0.5f);
    const float start = corner().x;
    scroll->setVelocity({-400, 0});
    frames(GetParam().frames, GetParam().seconds);
    EXPECT_NEAR(scroll->velocity().x, -200, 0.01f);
    const double expected = -400 * (1 - 0.5) / std::log(2.0);
    EXPECT_NEAR(corner().x - start, expected, std::abs(expected) * 0.15);
}

INSTANTIATE_TEST_SUITE_P(Frames, Coasting,
                         ::testing::Values(Stepping{"Quarters", 4, 0.25}, Stepping{"Tenths", 10, 0.1},
                                           Stepping{"SixtiethsOfASecond", 60, 1.0 / 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Coasting stops at the content's edge, and once the speed falls under one
// unit per second.
TEST_F(Scrolling, CoastingStopsAtTheEdgeAndWhenSlow) {
    make({3000, 400});
    scroll->setHorizontalNormalizedPosition(0.9f);
    scroll->setVelocity({-2000, 0});
    frames(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    EXPECT_EQ(scroll->velocity().x, 0);

    scroll->setHorizontalNormalizedPosition(0.5f);
    scroll->setVelocity({-3, 0});
    frames(120);
    EXPECT_EQ(scroll->velocity().x, 0);
    const float resting = corner().x;
    frames(10);
    EXPECT_EQ(corner().x, resting);
}

// Lists coast on real time: a paused game's list still slows and stops.
TEST_F(Scrolling, CoastsWhileTheGameIsPaused) {
    make({20000, 400});
    scroll->setHorizontalNormalizedPosition(0.5f);
    world.time().timeScale = 0;
    const float start = corner().x;
    scroll->setVelocity({-400, 0});
    frames(6);
    EXPECT_LT(corner().x, start);
}

// A touch on a coasting list stops it.
TEST_F(Scrolling, PressStopsCoasting) {
    make({20000, 400});
    scroll->setVelocity({-400, 0});
    input.pointerDown({1170, 540});
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

// Content that shrank leaves a gap at the viewport's edge; the layout update
// closes it.
TEST_F(Scrolling, LayoutUpdateBringsResizedContentBack) {
    make({3000, 400});
    scroll->setHorizontalNormalizedPosition(1);
    content->setSize({2000, 400});
    ASSERT_LT(content->worldCorners()[2].x, 1670.0f - 1);
    scroll->updateLayout();
    EXPECT_NEAR(content->worldCorners()[2].x, 1670, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
}

// One turn of the wheel over a view: which axes it scrolls, where the content
// goes (in canvas units along x, y) and which way.
struct WheelCase {
    const char* name;
    bool horizontal;
    bool vertical;
    Vec2 notches;
    Vec2 moved;
};

class Wheel : public Scrolling, public ::testing::WithParamInterface<WheelCase> {};

// 120 units a notch. The wheel away from the player shows what lies to the
// left or above; a sideways-only view takes the usual wheel sideways.
TEST_P(Wheel, MovesTheContentByItsSensitivity) {
    const auto& c = GetParam();
    make({3000, 1000});
    scroll->horizontal = c.horizontal;
    scroll->vertical = c.vertical;
    scroll->setHorizontalNormalizedPosition(0.5f);
    scroll->setVerticalNormalizedPosition(0.5f);
    int turns = 0;
    scroll->scrolled.addListener([&] { ++turns; });
    const Vec2 before = corner();
    input.pointerScroll({1170, 540}, c.notches);
    const Vec2 after = corner();
    EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-3f);
    EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-3f);
    EXPECT_EQ(turns, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, Wheel,
    ::testing::Values(WheelCase{"SidewaysViewWheelAwayShowsTheLeft", true, false, {0, 1}, {120, 0}},
                      WheelCase{"SidewaysViewWheelTowardsShowsTheRight", true, false, {0, -2}, {-240, 0}},
                      WheelCase{"SidewaysViewTiltRightShowsTheRight", true, false, {1, 0}, {-120, 0}},
                      WheelCase{"UprightViewWheelAwayShowsTheTop", false, true, {0, 1}, {0, -120}},
                      WheelCase{"UprightViewIgnoresTheTilt", false, true, {1, 0}, {0, 0}},
                      WheelCase{"BothWaysTakesEachAxis", true, true, {1, 1}, {-120, -120}}),
    [](const auto& info) { return std::string(info.param.name); });

// The wheel never takes the content past its edges, and it stops a coast.
TEST_F(Scrolling, WheelStopsAtTheEdgeAndEndsCoasting) {
    make({3000, 400});
    scroll->vertical = false;
    scroll->setHorizontalNormalizedPosition(0.02f);
    scroll->setVelocity({-400, 0});
    input.pointerScroll({1170, 540}, {0, 3});
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

// A turn goes to the view under the pointer, through what it holds; over
// nothing, or under a screen that takes no input, nothing scrolls.
TEST_F(Scrolling, WheelGoesToTheViewUnderThePointer) {
    make({3000, 400});
    scroll->vertical = false;
    panel("tile", {1170, 540}, {100, 100}, content);
    scroll->setHorizontalNormalizedPosition(0.5f);
    input.pointerScroll({100, 100}, {0, 1});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    input.pointerScroll({1170, 540}, {0, 1});
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 0.5f);
    const float shown = scroll->horizontalNormalizedPosition();
    auto& group = *view->addComponent<engine::ScreenGroup>();
    group.interactable = false;
    input.pointerScroll({1170, 540}, {0, 1});
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), shown);
}

} // namespace
} // namespace uitest
