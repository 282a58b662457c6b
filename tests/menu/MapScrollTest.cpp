#include "base/PrefKeys.h"
#include "menu/ScrollPositionFinder.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gemsort {
namespace {

constexpr double kFrame = 1.0 / 60;

// The level select screen with the map scroller on the whole canvas
// (2340 x 1080) over a map 9360 wide, so 7020 units are hidden, with a
// button near each end of the map and the two arrows.
struct MapScreen {
    explicit MapScreen(engine::World& world) : world(world) {
        screen = world.createObject("LevelSelect");
        group = screen->addComponent<engine::ScreenGroup>();
        engine::Object* map = world.createObject("VillageMap", screen);
        map->setTag("Mapscroll");
        map->setSize({2340, 1080});
        map->setWorldPosition({1170, 540, 0});
        map->addComponent<engine::Image>();
        view = map->addComponent<engine::ScrollView>();
        view->vertical = false;
        content = world.createObject("Content", map);
        content->setSize({9360, 1080});
        content->setWorldPosition({4680, 540, 0});
        view->content = content->handle();
        west = level("Level 1", 300);
        east = level("Level 100", 9200);
        finder = map->addComponent<ScrollPositionFinder>();
        finder->ScrollRectObject = engine::Handle<engine::ScrollView>(view);
        finder->ScrollValue = 0.25f;
        finder->NextButton = engine::Handle<engine::Button>(arrow("Next", 2200));
        finder->PreviousButton = engine::Handle<engine::Button>(arrow("Previous", 140));
    }
    engine::Object* level(const std::string& name, float x) {
        engine::Object* b = world.createObject(name, content);
        b->setSize({120, 160});
        b->rect().anchorMin = b->rect().anchorMax = {0, 1};
        b->rect().anchoredPosition = {x, -600};
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
        return b;
    }
    engine::Button* arrow(const std::string& name, float x) {
        engine::Object* a = world.createObject(name, screen);
        a->setSize({128, 128});
        a->setWorldPosition({x, 164, 0});
        a->addComponent<engine::Image>();
        return a->addComponent<engine::Button>();
    }
    float position() const { return view->horizontalNormalizedPosition(); }
    // The middle of an object, in canvas units.
    static engine::Vec2 middle(const engine::Object& o) {
        const auto c = o.worldCorners();
        return (c[0] + c[2]) * 0.5f;
    }

    engine::World& world;
    engine::Object* screen = nullptr;
    engine::ScreenGroup* group = nullptr;
    engine::ScrollView* view = nullptr;
    engine::Object* content = nullptr;
    engine::Object* west = nullptr;
    engine::Object* east = nullptr;
    ScrollPositionFinder* finder = nullptr;
};

class MapScroll : public ::testing::Test {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->step(kFrame);
        }
    }
    // The menu scene again on the same store, as at the next menu start.
    MapScreen& start() {
        world = std::make_unique<engine::World>(services);
        world->registerScene("MainMenu", [this](engine::World& w) { map = std::make_unique<MapScreen>(w); });
        world->loadSceneNow("MainMenu");
        return *map;
    }
    void tap(const engine::Object& o) {
        auto& input = engine::InputRouter::of(*world);
        input.pointerDown(MapScreen::middle(o));
        input.pointerUp(MapScreen::middle(o));
    }

    engine::Services services;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<MapScreen> map;
};

// The first map start of a fresh store keeps the map where the scene has it
// and stores that; the position stored when a level is tapped is where the
// next start opens the map.
TEST_F(MapScroll, PositionIsStoredOnAFreshStoreAndRestoredAtTheNextStart) {
    start();
    frames(1);
    ASSERT_TRUE(PrefKeys::MapScrollPos.isPresent(services.prefs));
    EXPECT_EQ(PrefKeys::MapScrollPos.get(services.prefs), 0);

    map->view->setHorizontalNormalizedPosition(0.3f);
    map->finder->rememberPosition();
    start();
    EXPECT_EQ(map->position(), 0);
    frames(1);
    EXPECT_NEAR(map->position(), 0.3f, 1e-5f);
    EXPECT_NEAR(map->finder->SavedPosition, 0.3f, 1e-5f);
}

// The arrows do nothing at their own end of the map.
TEST_F(MapScroll, ArrowsDoNothingAtTheirEnd) {
    start();
    frames(1);
    tap(map->finder->PreviousButton->object());
    EXPECT_FALSE(map->finder->animate);
    map->view->setHorizontalNormalizedPosition(1);
    tap(map->finder->NextButton->object());
    EXPECT_FALSE(map->finder->animate);
    frames(10);
    EXPECT_EQ(map->position(), 1);
}

// A step eases in: each frame takes twice the physics step (4 %) of what is
// left, until the target.
TEST_F(MapScroll, StepTakesFourPercentOfWhatIsLeftEachFrame) {
    start();
    frames(1);
    map->view->setHorizontalNormalizedPosition(0.5f);
    tap(map->finder->NextButton->object());
    EXPECT_TRUE(map->finder->animate);
    EXPECT_FLOAT_EQ(map->finder->tempScrollvalue, 0.75f);
    frames(1);
    EXPECT_NEAR(map->position(), 0.51f, 1e-5f);
    frames(1);
    EXPECT_NEAR(map->position(), 0.51f + 0.24f * 0.04f, 1e-5f);
    for (int i = 0; i < 600 && map->finder->animate; ++i) {
        frames(1);
    }
    EXPECT_FALSE(map->finder->animate);
    EXPECT_NEAR(map->position(), 0.75f, 1e-5f);

    tap(map->finder->PreviousButton->object());
    frames(1);
    EXPECT_NEAR(map->position(), 0.74f, 1e-5f);
}

// A step past the map's end stops where the map ends, so it does not hold
// the map against the next scroll; a drag stops a step at once.
TEST_F(MapScroll, StepEndsAtTheMapsEndAndOnADrag) {
    start();
    frames(1);
    map->view->setHorizontalNormalizedPosition(0.9f);
    tap(map->finder->NextButton->object());
    for (int i = 0; i < 900 && map->finder->animate; ++i) {
        frames(1);
    }
    EXPECT_FALSE(map->finder->animate);
    EXPECT_EQ(map->position(), 1);

    map->view->setHorizontalNormalizedPosition(0.5f);
    tap(map->finder->PreviousButton->object());
    frames(3);
    map->finder->OnDragg();
    const float left = map->position();
    frames(3);
    EXPECT_FALSE(map->finder->animate);
    EXPECT_EQ(map->position(), left);
}

// The map's request to show a button starts one 0.5 s scroll on the next
// frame, which brings the button to the middle of the screen, or as near as
// the map's end allows.
TEST_F(MapScroll, RequestScrollsToTheButtonOnTheNextFrame) {
    start();
    frames(1);
    map->finder->ObjectSelected = map->east->handle();
    map->finder->testing = true;
    EXPECT_FALSE(engine::isTweening(*map->view));
    frames(1);
    EXPECT_FALSE(map->finder->testing);
    EXPECT_TRUE(engine::isTweening(*map->view));
    frames(15);
    EXPECT_GT(map->position(), 0.1f);
    EXPECT_LT(map->position(), 1);
    frames(16);
    EXPECT_FALSE(engine::isTweening(*map->view));
    EXPECT_EQ(map->position(), 1);

    engine::Object* middle = map->level("Level 50", 4680);
    map->finder->ObjectSelected = middle->handle();
    map->finder->testing = true;
    frames(40);
    EXPECT_NEAR(MapScreen::middle(*middle).x, 1170, 0.5f);
}

// A button the keys select out of sight is brought into it while the screen
// is up; not while it fades, and not for a selection off the map.
TEST_F(MapScroll, MapFollowsTheKeyboardsSelection) {
    start();
    frames(1);
    auto& input = engine::InputRouter::of(*world);
    input.setSelected(map->east);
    EXPECT_FALSE(map->finder->fullyVisible(*map->east));
    frames(120);
    EXPECT_TRUE(map->finder->fullyVisible(*map->east));
    const float shown = map->position();

    map->group->alpha = 0.5f;
    input.setSelected(map->west);
    frames(60);
    EXPECT_FALSE(map->finder->fullyVisible(*map->west));
    EXPECT_EQ(map->position(), shown);

    map->group->alpha = 1;
    input.setSelected(&map->finder->PreviousButton->object());
    frames(60);
    EXPECT_EQ(map->position(), shown);
}

} // namespace
} // namespace gemsort
