#include "menu/AnimationAnchors.h"
#include "menu/AspectRatioAdjuster.h"
#include "menu/CameraHandler.h"
#include "menu/CapeAnimControl.h"
#include "menu/FogOfWar.h"
#include "menu/MapFog.h"
#include "menu/VillageInfo.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

namespace gemsort {
namespace {

constexpr double kFrame = 1.0 / 60;

class Motion : public ::testing::Test {
protected:
    void frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.step(seconds);
        }
    }

    engine::Services services;
    engine::World world{services};
};

// Screens of each shape against the reference 19.5:9: what an adjuster with
// every change asked for does at start.
struct ScreenCase {
    const char* name;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
    engine::Vec2 pixels;
    engine::ScreenOrientation orientation;
    bool wide;
    bool shifted;
};

class Adjusting : public Motion, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Adjusting, ChangesTheElementOnlyOnWideScreens) {
    const auto& c = GetParam();
    engine::Screen::of(world).setSize(c.pixels);
    engine::Screen::of(world).setOrientation(c.orientation);
    engine::Object* element = world.createObject("Panel");
    element->rect().anchoredPosition = {300, 40};
    element->rect().sizeDelta = {400, 120};
    auto* scaler = element->addComponent<engine::CanvasScaler>();
    scaler->setMatchWidthOrHeight(0);
    auto* adjuster = element->addComponent<AspectRatioAdjuster>();
    adjuster->position = adjuster->canvas = adjuster->DeltaSize = adjuster->UIudjuster = true;
    frames(1);
    const engine::Rect& r = element->rect();
    EXPECT_EQ(r.anchoredPosition.y, c.wide ? -200 : 40);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.wide ? 1 : 0);
    EXPECT_EQ(r.sizeDelta.x, c.wide ? 97 : 400);
    EXPECT_EQ(r.sizeDelta.y, 120);
    EXPECT_EQ(r.anchoredPosition.x, c.shifted ? 280 : 300);
    frames(3);
    EXPECT_EQ(r.anchoredPosition.x, c.shifted ? 280 : 300) << "the shift happens once";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Adjusting,
    ::testing::Values(
        ScreenCase{"SixteenByNine", {1920, 1080}, engine::ScreenOrientation::LandscapeLeft, false, false},
        ScreenCase{"FourByThree", {1440, 1080}, engine::ScreenOrientation::LandscapeLeft, false, false},
        ScreenCase{"EighteenByNine", {2160, 1080}, engine::ScreenOrientation::LandscapeLeft, true, false},
        ScreenCase{"ReferenceShape", {2340, 1080}, engine::ScreenOrientation::LandscapeLeft, true, false},
        ScreenCase{
            "ReferenceTurnedRight", {2340, 1080}, engine::ScreenOrientation::LandscapeRight, true, true},
        ScreenCase{
            "NarrowTurnedRight", {1920, 1080}, engine::ScreenOrientation::LandscapeRight, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A device turned landscape-right after start is shifted on the first frame
// it is, and only once.
TEST_F(Motion, TurningRightLaterShiftsOnce) {
    engine::Object* element = world.createObject("Button");
    auto* adjuster = element->addComponent<AspectRatioAdjuster>();
    adjuster->UIudjuster = true;
    frames(2);
    EXPECT_EQ(element->rect().anchoredPosition.x, 0);
    engine::Screen::of(world).setOrientation(engine::ScreenOrientation::LandscapeRight);
    frames(1);
    EXPECT_EQ(element->rect().anchoredPosition.x, -20);
    engine::Screen::of(world).setOrientation(engine::ScreenOrientation::LandscapeLeft);
    frames(1);
    engine::Screen::of(world).setOrientation(engine::ScreenOrientation::LandscapeRight);
    frames(2);
    EXPECT_EQ(element->rect().anchoredPosition.x, -20);
    EXPECT_TRUE(adjuster->done);
}

// A decoration between two markers 10 apart at 2 a second: the end after
// 5 s, then again from the start marker. Its first trip starts where it
// stands.
class Drifting : public Motion {
protected:
    Drifting() {
        engine::Object* map = world.createObject("Map");
        begin = world.createObject("Start", map);
        end = world.createObject("End", map);
        boat = world.createObject("Boat", map);
        begin->setLocalPosition({100, 50, 0});
        end->setLocalPosition({110, 50, 0});
        boat->setLocalPosition({104, 50, 0});
        anchors = boat->addComponent<AnimationAnchors>();
        anchors->startMarker = begin->handle();
        anchors->endMarker = end->handle();
        anchors->speed = 2;
    }
    engine::Object* begin = nullptr;
    engine::Object* end = nullptr;
    engine::Object* boat = nullptr;
    AnimationAnchors* anchors = nullptr;
};

TEST_F(Drifting, FirstTripFromWhereItStandsThenFromTheStartMarker) {
    frames(75, 0.02);
    EXPECT_NEAR(boat->localPosition().x, 107, 0.05f) << "3 of the first trip's 6 units in 1.5 s";
    frames(76, 0.02);
    EXPECT_NEAR(boat->localPosition().x, 100, 0.05f) << "arrived after 3 s, back at the start marker";
    frames(125, 0.02);
    EXPECT_NEAR(boat->localPosition().x, 105, 0.1f) << "half of the 10 units in 2.5 s";
    frames(123, 0.02);
    EXPECT_GT(boat->localPosition().x, 109.8f);
    frames(3, 0.02);
    EXPECT_LT(boat->localPosition().x, 100.1f) << "back at the start after 5 s";
    EXPECT_EQ(boat->localPosition().y, 50);
}

// With the tween flag the speed is the seconds of one pass, looped from the
// start.
TEST_F(Drifting, TweenFlagMakesTheSpeedThePassesDuration) {
    anchors->UseTween = true;
    boat->setLocalPosition({100, 50, 0});
    frames(1);
    frames(60);
    EXPECT_NEAR(boat->localPosition().x, 105, 0.2f);
    frames(56);
    EXPECT_GT(boat->localPosition().x, 109.5f);
    frames(5);
    EXPECT_LT(boat->localPosition().x, 100.5f);
}

// The villager's next move is drawn while it heads back to "Idle", from 1 to
// 3, and left alone otherwise.
TEST_F(Motion, IdleVillagerDrawsItsNextMove) {
    engine::Object* villager = world.createObject("Villager");
    auto* animator = villager->addComponent<engine::Animator>();
    animator->parameters = {{"ClipNumber", engine::AnimatorParameterType::Int, 0},
                            {"Back", engine::AnimatorParameterType::Bool, 0}};
    animator->states = {{"Bob", {}, {}, {}}, {"Idle", {}, {}, {}}};
    animator->transitions = {
        {"Bob", "Idle", {{"Back", engine::AnimatorConditionMode::IsTrue, 0}}, -1, 0.5f},
    };
    villager->addComponent<CapeAnimControl>();
    frames(5);
    EXPECT_EQ(animator->getInteger("ClipNumber"), 0);
    animator->setBool("Back", true);
    std::set<int> drawn;
    frames(1);
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(animator->isInTransition());
        frames(1);
        drawn.insert(animator->getInteger("ClipNumber"));
    }
    frames(10);
    EXPECT_FALSE(animator->isInTransition());
    for (const int clip : drawn) {
        EXPECT_GE(clip, 1);
        EXPECT_LE(clip, 3);
    }
    const int kept = animator->getInteger("ClipNumber");
    frames(10);
    EXPECT_EQ(animator->getInteger("ClipNumber"), kept);
}

// The fog's west edge follows the fog-of-war width over the knots, held at
// both ends.
struct EdgeCase {
    float width;
    float x;
};

class FogEdges : public Motion, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FogEdges, FollowTheWidth) {
    engine::Object* area = world.createObject("FogOfWar");
    area->setSize({GetParam().width, 1080});
    engine::Object* fog = world.createObject("Fog");
    auto* placed = fog->addComponent<MapFog>();
    placed->FogArea = area->handle();
    placed->Knots = {{46, 940}, {115, 1260}, {129, 1960}, {597.82f, 9560}};
    frames(1);
    EXPECT_NEAR(fog->rect().anchoredPosition.x, GetParam().x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Widths, FogEdges,
                         ::testing::Values(EdgeCase{0, 940}, EdgeCase{46, 940}, EdgeCase{80.5f, 1100},
                                           EdgeCase{115, 1260}, EdgeCase{122, 1610}, EdgeCase{597.82f, 9560},
                                           EdgeCase{700, 9560}));

// A widened area moves the fog on the next frame.
TEST_F(Motion, FogMovesWithTheArea) {
    engine::Object* area = world.createObject("FogOfWar");
    area->setSize({46, 1080});
    engine::Object* fog = world.createObject("Fog");
    auto* placed = fog->addComponent<MapFog>();
    placed->FogArea = area->handle();
    placed->Knots = {{46, 940}, {115, 1260}};
    frames(1);
    setFogWidth(*area, grownFogWidth(fogWidth(*area), 69));
    frames(1);
    EXPECT_NEAR(fog->rect().anchoredPosition.x, 1260, 1e-2f);
}

// An information button deep in the fog is passed by the arrow keys, one at
// the fog's thin west edge is not, and a solve that draws the fog back past
// a button makes it reachable again; a tap still reaches it all along.
TEST_F(Motion, TheKeysPassByAnInformationButtonTheFogCovers) {
    engine::Object* area = world.createObject("FogOfWar");
    area->setSize({46, 1080});
    engine::Object* fog = world.createObject("Fog");
    fog->rect().pivot = {0, 0.5f};
    fog->setSize({2600, 1080});
    auto* placed = fog->addComponent<MapFog>();
    placed->FogArea = area->handle();
    placed->Knots = {{46, 940}, {115, 1260}, {129, 1960}};
    const auto infoAt = [&](const char* name, float x) {
        engine::Object* button = world.createObject(name);
        button->rect().anchoredPosition = {x, 0};
        button->setSize({112, 112});
        auto* info = button->addComponent<VillageInfo>();
        info->Fog = fog->handle();
        return button->addComponent<engine::Button>();
    };
    // The fog's west edge stands at 940: 1100 is 160 into it, 1400 is 460.
    engine::Button* edge = infoAt("Info_Hosapete", 1100);
    engine::Button* deep = infoAt("Info_Huligi", 1400);
    frames(2);
    EXPECT_TRUE(edge->navigable);
    EXPECT_FALSE(deep->navigable);
    EXPECT_TRUE(deep->isInteractable());
    setFogWidth(*area, 115);
    frames(2);
    EXPECT_TRUE(deep->navigable);
}

} // namespace
} // namespace gemsort

namespace gemsort {
namespace {

// A camera over a large view, handled by touch: its window is the whole
// canvas and its orthographic size 270, so the view is shown at scale 2.
class Touching : public Motion {
protected:
    Touching() {
        engine::Object* window = world.createObject("Window");
        window->setSize({2340, 1080});
        engine::Object* view = world.createObject("Map", window);
        view->setSize({9360, 1080});
        camera = window->addComponent<engine::Camera>();
        camera->view = view->handle();
        camera->orthographicSize = 270;
        handler = world.createObject("Handler")->addComponent<CameraHandler>();
        handler->CameraObject = window->handle();
        frames(1);
    }
    engine::InputRouter& input = engine::InputRouter::of(world);
    engine::Camera* camera = nullptr;
    CameraHandler* handler = nullptr;
};

// One finger drags the view: the point first under it stays under it.
TEST_F(Touching, OneFingerPansWithTheFinger) {
    input.touchDown(0, {1000, 500});
    frames(1);
    const engine::Vec2 grabbed = camera->screenToWorld({1000, 500});
    input.touchMove(0, {1100, 500});
    frames(1);
    input.touchMove(0, {1300, 450});
    frames(1);
    const engine::Vec2 under = camera->screenToWorld({1300, 450});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
    EXPECT_NEAR(camera->position.x, -150, 1e-3f) << "300 canvas units at scale 2";
}

// Two fingers moving apart shrink the size by the length of the second
// finger's move (in the view's units), moving together grow it; the finger
// left after a zoom does not pan.
TEST_F(Touching, TwoFingersZoom) {
    input.touchDown(0, {1000, 540});
    input.touchDown(1, {1200, 540});
    frames(1);
    input.touchMove(1, {1300, 540});
    frames(1);
    input.touchMove(1, {1400, 540});
    frames(1);
    const float apart = camera->orthographicSize;
    input.touchMove(1, {1440, 540});
    frames(1);
    // 40 canvas units at the view's scale of 540 / size.
    EXPECT_NEAR(camera->orthographicSize, apart - 40 * apart / 540, 1e-2f);
    const float before = camera->orthographicSize;
    input.touchMove(1, {1380, 540});
    frames(1);
    EXPECT_GT(camera->orthographicSize, before);
    EXPECT_TRUE(handler->isZooming);

    input.touchUp(1, {1380, 540});
    frames(1);
    const engine::Vec2 at = camera->position;
    input.touchMove(0, {900, 540});
    frames(1);
    EXPECT_EQ(camera->position.x, at.x);
    input.touchUp(0, {900, 540});
    frames(2);
    EXPECT_FALSE(handler->isZooming);
}

} // namespace
} // namespace gemsort
