/*
 * Checks how rectangles turn anchors, pivot, offset and size into world coordinates, and how those
 * coordinates hold up under scaling, reparenting and mirroring. A table of cases is run against
 * one parent of known place and size, with the expected results worked out by hand. The remaining
 * tests build small trees of their own.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/Services.h"

using engine::Vec2;
using engine::Vec3;

// One row of the table: the five inputs set on the child's rectangle, then the size and corner
// they must give.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    // Expected size and lower-left world corner inside a 1000 x 500 parent
    // whose lower-left corner sits at (100, 50).
    Vec2 size;
    Vec2 lowerLeft;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, RectanglesFollowAnchorsAndPivot) {
    const auto& c = GetParam();
    engine::Services services;
    engine::World world{services};
    auto* parent = world.createObject("parent");
    // With anchors and pivot at zero, the anchored position below is directly the parent's
    // lower-left world corner.
    parent->rect().anchorMin = parent->rect().anchorMax = {0, 0};
    parent->rect().pivot = {0, 0};
    parent->rect().sizeDelta = {1000, 500};
    parent->rect().anchoredPosition = {100, 50};
    auto* child = world.createObject("child", parent);
    auto& r = child->rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;

    EXPECT_EQ(child->size(), c.size);
    const auto corners = child->worldCorners();
    // Corner 0 is the lower left and corner 2 the one diagonally opposite, so the two fix the
    // whole rectangle.
    EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3);
    EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3);
    EXPECT_NEAR(corners[2].x, c.lowerLeft.x + c.size.x, 1e-3);
    EXPECT_NEAR(corners[2].y, c.lowerLeft.y + c.size.y, 1e-3);
}

// Size is the anchor span times the parent's size plus sizeDelta: stretched with margins, 1000 -
// 20 = 980 and 500 - 40 = 460. The pivot lies at the same fraction between the anchors, plus the
// offset: 100 + 500 = 600 across, less half of 980, gives 110.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, {100, 60}, {550, 270}},
        LayoutCase{"offsetFromCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 60},
                   {100, 60}, {560, 250}},
        LayoutCase{"stretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {980, 460},
                   {110, 70}},
        LayoutCase{"topRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}, {200, 100}, {900, 450}},
        LayoutCase{"bottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {1000, 80}, {100, 55}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutMoves, WorldPositionSurvivesScaleAndReparenting) {
    engine::Services services;
    engine::World world{services};
    auto* a = world.createObject("a");
    a->setLocalScale({2, 2, 1});
    a->rect().anchoredPosition = {100, 0};
    auto* b = world.createObject("b", a);
    b->setWorldPosition({500, 300, 0});
    EXPECT_NEAR(b->worldPosition().x, 500, 1e-3);
    EXPECT_NEAR(b->worldPosition().y, 300, 1e-3);
    // Local offsets are in the parent's units: halved by its scale of 2.
    const Vec3 local = b->localPosition();
    // The parent's origin is at x = 1270, so the local offset is (500 - 1270) / 2 = -385.
    EXPECT_NEAR(local.x, (500 - (1170 + 100)) / 2.0f, 1e-3);

    b->setParent(nullptr, true);
    EXPECT_NEAR(b->worldPosition().x, 500, 1e-3);
    // Keeping the world placement turns the inherited scale of 2 into the object's own.
    EXPECT_NEAR(b->worldScale().x, 2, 1e-6);
    b->setParent(a, false);
    // Going back with local values kept, its own 2 is multiplied by the parent's 2.
    EXPECT_NEAR(b->worldScale().x, 4, 1e-6);
}

TEST(LayoutMoves, MirroredRectanglesKeepTheirCornerOrder) {
    engine::Services services;
    engine::World world{services};
    auto* o = world.createObject("mirrored");
    o->rect().sizeDelta = {100, 40};
    o->setLocalScale({-1, 1, 1});
    // A negative scale swaps left and right, yet corner 0 must remain the lower left, so code that
    // subtracts corners still gets a positive width.
    const auto corners = o->worldCorners();
    EXPECT_LT(corners[0].x, corners[2].x);
    EXPECT_LT(corners[0].y, corners[2].y);
    EXPECT_NEAR(corners[2].x - corners[0].x, 100, 1e-3);
}
