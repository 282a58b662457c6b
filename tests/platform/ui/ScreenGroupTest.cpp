/*
 * Checks how nested ScreenGroup components combine into the alpha, interactable and blocksInput
 * values read at an object, and how the hide and show operations set a group's own fields.
 */
#include "UiFixture.h"

#include "platform/ui/ScreenGroup.h"

namespace uitest {
namespace {

using engine::ScreenGroup;

// Groups multiply their alphas and and-combine their flags down the tree;
// disabled groups count for nothing.
TEST_F(UiTest, GroupsCombineDownTheTree) {
    auto& screen = box("screen", {500, 500}, {100, 100});
    auto& popup = box("popup", {500, 500}, {100, 100}, &screen);
    auto& button = box("button", {500, 500}, {100, 100}, &popup);
    auto* outer = screen.addComponent<ScreenGroup>();
    auto* inner = popup.addComponent<ScreenGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    inner->interactable = false;
    // The button has no group of its own, so both factors come from its ancestors: 0.5 * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(ScreenGroup::alphaAt(button), 0.25f);
    EXPECT_FALSE(ScreenGroup::interactableAt(button));
    // A flag acts on its own object and downwards, so the popup's false does not reach the screen
    // above it.
    EXPECT_TRUE(ScreenGroup::interactableAt(screen));
    EXPECT_TRUE(ScreenGroup::blocksInputAt(button));
    outer->blocksInput = false;
    EXPECT_FALSE(ScreenGroup::blocksInputAt(button));
    inner->setEnabled(false);
    EXPECT_FLOAT_EQ(ScreenGroup::alphaAt(button), 0.5f);
    EXPECT_TRUE(ScreenGroup::interactableAt(button));
    // With inner still disabled, outer's 3 is the only factor, and the result is held to 1.
    outer->alpha = 3;
    EXPECT_FLOAT_EQ(ScreenGroup::alphaAt(button), 1);
}

TEST_F(UiTest, ShowAndHideSetAlphaAndBothFlags) {
    auto* g = box("screen", {500, 500}, {100, 100}).addComponent<ScreenGroup>();
    EXPECT_TRUE(g->invokeOperation("hide", {}));
    EXPECT_EQ(g->alpha, 0);
    EXPECT_FALSE(g->interactable);
    EXPECT_FALSE(g->blocksInput);
    g->show();
    EXPECT_EQ(g->alpha, 1);
    EXPECT_TRUE(g->interactable);
    EXPECT_TRUE(g->blocksInput);
    EXPECT_FALSE(g->invokeOperation("fade", {}));
}

} // namespace
} // namespace uitest
