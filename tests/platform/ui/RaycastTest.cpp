/*
 * Builds small scenes and casts one point into them, to pin down which object takes a pointer and
 * whether it may act on it. The table cases share a single test body: each builds its scene into a
 * fresh world, casts at kPoint and compares the name and the interactable flag of the hit. Between
 * them they cover drawing order, groups, switched-off objects and components, masks and mirroring.
 * Two tests at the end leave the table because they need several points each, to find where a
 * rectangle stops.
 */
#include "UiFixture.h"

#include "platform/ui/PointerInput.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenGroup.h"

#include <functional>

namespace uitest {
namespace {

using engine::Object;
using engine::ScreenGroup;
using engine::Vec2;

constexpr Vec2 kPoint{1170, 540};
// Centred on kPoint, this spans x 970 to 1370 and y 340 to 740, so the point is well inside.
constexpr Vec2 kBig{400, 400};

struct RaycastCase {
    const char* name;
    // Builds the scene; every object in it covers kPoint unless said.
    std::function<void(UiTest&)> build;
    // Name of the object expected to be hit; empty means that the ray must hit nothing.
    std::string hit;
    // Compared only when something is hit. Cases that leave it out expect a target that can act.
    bool interactable = true;
};

class Raycasts : public UiTest, public ::testing::WithParamInterface<RaycastCase> {};

// Adds a group with all three settings given and returns it, so that a case can change it further,
// as the one that disables its group does.
ScreenGroup& group(Object& o, float alpha, bool interactable, bool blocks) {
    auto* g = o.addComponent<ScreenGroup>();
    g->alpha = alpha;
    g->interactable = interactable;
    g->blocksInput = blocks;
    return *g;
}

TEST_P(Raycasts, FindTheTopmostTargetThatBlocks) {
    const auto& c = GetParam();
    c.build(*this);
    const auto hit = engine::raycast(world, kPoint);
    // A miss has a null object, which is turned into an empty name here so that one comparison
    // serves both hits and misses.
    EXPECT_EQ(hit.object ? hit.object->name() : std::string(), c.hit);
    if (hit.object) {
        EXPECT_EQ(hit.interactable, c.interactable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Raycasts,
    ::testing::Values(
        RaycastCase{"LaterSiblingOnTop",
                    [](UiTest& t) {
                        auto& root = t.box("root", kPoint, kBig);
                        t.panel("first", kPoint, kBig, &root);
                        t.panel("second", kPoint, kBig, &root);
                    },
                    "second"},
        RaycastCase{"ChildAboveItsParent",
                    [](UiTest& t) {
                        auto& parent = t.panel("parent", kPoint, kBig);
                        t.panel("child", kPoint, {50, 50}, &parent);
                    },
                    "child"},
        RaycastCase{"LaterSiblingAboveEarlierSiblingsChildren",
                    [](UiTest& t) {
                        // The order is depth first: a, then a-child, then b. The last one covering
                        // the point wins, so b beats even the child of its earlier sibling.
                        auto& a = t.panel("a", kPoint, kBig);
                        t.panel("a-child", kPoint, kBig, &a);
                        t.panel("b", kPoint, kBig);
                    },
                    "b"},
        RaycastCase{"InvisibleGroupStillBlocks",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        // Alpha 0 alone does not take the veil out of the way; with blocksInput
                        // true it is still the one hit.
                        group(t.panel("veil", kPoint, kBig), 0, true, true);
                    },
                    "veil"},
        RaycastCase{"GroupThatDoesNotBlockLetsThrough",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        auto& popup = t.box("popup", kPoint, kBig);
                        // The setting reaches down to the button, which has no group of its own,
                        // and the ray goes on to the panel beneath.
                        group(popup, 1, true, false);
                        t.panel("button", kPoint, kBig, &popup);
                    },
                    "under"},
        RaycastCase{"InnerGroupNotBlockingUnderBlockingOuter",
                    [](UiTest& t) {
                        auto& outer = t.panel("outer", kPoint, kBig);
                        group(outer, 1, true, true);
                        auto& inner = t.panel("inner", kPoint, kBig, &outer);
                        // A blocking outer group does not win over this one: inner and deep both
                        // let the ray through, and it stops at the outer panel, which lies outside
                        // the inner group.
                        group(inner, 1, true, false);
                        t.panel("deep", kPoint, kBig, &inner);
                    },
                    "outer"},
        RaycastCase{"NonInteractableParentCoversButTakesNothing",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        auto& screen = t.box("screen", kPoint, kBig);
                        group(screen, 1, false, true);
                        auto& middle = t.box("middle", kPoint, kBig, &screen);
                        // Being interactable here does not undo the false on the screen above. The
                        // button is still the hit, but reported as not interactable.
                        group(middle, 1, true, true);
                        t.panel("button", kPoint, kBig, &middle);
                    },
                    "button", false},
        RaycastCase{"NotARaycastTarget",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        t.panel("label", kPoint, kBig).getComponent<engine::Image>()->raycastTarget = false;
                    },
                    "under"},
        RaycastCase{"InactiveObject",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        auto& hidden = t.box("hidden", kPoint, kBig);
                        t.panel("inside", kPoint, kBig, &hidden);
                        // Only the parent is switched off, yet the panel inside it, whose own flag
                        // is untouched, must be passed over too.
                        hidden.setActive(false);
                    },
                    "under"},
        RaycastCase{"DisabledGraphic",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        t.panel("off", kPoint, kBig).getComponent<engine::Image>()->setEnabled(false);
                    },
                    "under"},
        RaycastCase{"DisabledGroupCountsForNothing",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        // Were the group enabled, its blocksInput of false would send the ray on
                        // to the lower panel. Disabled, neither of its false values counts: the
                        // panel is hit and is interactable.
                        group(t.panel("over", kPoint, kBig), 1, false, false).setEnabled(false);
                    },
                    "over"},
        RaycastCase{"CanvasWithPointerInputOff",
                    [](UiTest& t) {
                        t.panel("menu", kPoint, kBig);
                        auto& cutscene = t.box("cutscene", kPoint, kBig);
                        // The page is the later one in order and would win, but a disabled
                        // PointerInput on an ancestor takes it out. The next case has the same
                        // scene with the component enabled.
                        cutscene.addComponent<engine::PointerInput>()->setEnabled(false);
                        t.panel("page", kPoint, kBig, &cutscene);
                    },
                    "menu"},
        RaycastCase{"CanvasWithPointerInputOn",
                    [](UiTest& t) {
                        t.panel("menu", kPoint, kBig);
                        auto& cutscene = t.box("cutscene", kPoint, kBig);
                        cutscene.addComponent<engine::PointerInput>();
                        t.panel("page", kPoint, kBig, &cutscene);
                    },
                    "page"},
        RaycastCase{"ClippedByMask",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        // The viewport lies left of the point; its entry reaches over it.
                        auto& viewport = t.box("viewport", {900, 540}, {200, 200});
                        // The mask ends at x = 1000 (900 + 200 / 2). The entry spans x 700 to 1300
                        // and so covers 1170, but that part is cut off and must not catch the
                        // pointer.
                        viewport.addComponent<engine::RectMask>();
                        t.panel("entry", {1000, 540}, {600, 100}, &viewport);
                    },
                    "under"},
        RaycastCase{"MirroredObject",
                    [](UiTest& t) {
                        t.panel("under", kPoint, kBig);
                        // A negative x scale swaps the left and right edges, so a test that relies
                        // on left being less than right would miss this panel.
                        t.panel("flipped", kPoint, kBig).setLocalScale({-1, 1, 1});
                    },
                    "flipped"},
        RaycastCase{"OutsideEveryRectangle",
                    [](UiTest& t) {
                        t.panel("far", {100, 100}, {50, 50});
                    },
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The edges belong to the rectangle; a hair beyond them does not.
TEST_F(UiTest, RectangleEdgesAreInside) {
    // The rectangle spans x 450 to 550 and y 480 to 520. The first two casts hit opposite corners
    // exactly; the other two lie half a unit past the right and the lower edge.
    panel("p", {500, 500}, {100, 40});
    EXPECT_NE(engine::raycast(world, {450, 480}).object, nullptr);
    EXPECT_NE(engine::raycast(world, {550, 520}).object, nullptr);
    EXPECT_EQ(engine::raycast(world, {550.5f, 500}).object, nullptr);
    EXPECT_EQ(engine::raycast(world, {500, 479.5f}).object, nullptr);
}

// Scaled parents scale the rectangle that catches the pointer.
TEST_F(UiTest, ScaledParentsScaleTheTarget) {
    auto& parent = box("parent", {500, 500}, {100, 100});
    parent.setLocalScale({2, 2, 1});
    auto& child = panel("child", {0, 0}, {100, 100}, &parent);
    // Puts the child at the centre of its parent, whatever position the panel was made with. Its
    // width of 100 is doubled by the parent, so it spans x 400 to 600: 595 is inside and 605 is
    // not.
    child.setLocalPosition({0, 0, 0});
    EXPECT_EQ(engine::raycast(world, {595, 500}).object, &child);
    EXPECT_EQ(engine::raycast(world, {605, 500}).object, nullptr);
}

} // namespace
} // namespace uitest
