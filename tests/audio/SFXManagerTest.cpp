/*
 * Drives the tuning panel from outside: its button is found in the engine's list of immediate-mode
 * buttons and pressed with pointer events, and the outcome is read from which looks are active.
 * Buttons are listed when a frame runs, so a world step has to come between a change to the panel
 * and a look at that list. The last test calls TextBoxUpdate directly and needs no button.
 */
#include "audio/SFXManager.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gemsort::SFXManager;

constexpr double kFrame = 1.0 / 60;

// The tuning panel on a window-sized screen, with three looks to step
// through of which the first is shown.
class SFXManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::of(world).setSize({1280, 720});
        // Set before the panel exists, so the frame rate test reads what the panel wrote over this
        // value and not the world's own default.
        world.time().targetFrameRate = 30;
        panel = world.createObject("Panel")->addComponent<SFXManager>();
        for (int i = 0; i < 3; ++i) {
            engine::Object* look = world.createObject("Look " + std::to_string(i));
            look->setActive(i == 0);
            panel->Scroller.emplace_back(look);
        }
        world.step(kFrame);
    }

    // The panel's button pressed where the engine draws it, and the next frame.
    void pressChange() {
        const auto& buttons = engine::ImmediateGui::of(world).buttons();
        ASSERT_EQ(buttons.size(), 1u);
        const engine::ScreenRect r = buttons[0].rect;
        // The button's centre, (626, 97) for a 100 by 50 button at (576, 72), turned from screen
        // into canvas coordinates for the input router.
        const engine::Vec2 at = engine::screenToCanvas(world, {r.x + r.width / 2, r.y + r.height / 2});
        auto& input = engine::InputRouter::of(world);
        input.pointerDown(at);
        input.pointerUp(at);
        world.step(kFrame);
    }
    // A list of indices and not a single one, so that two looks shown at once, or none, fail the
    // comparison.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < panel->Scroller.size(); ++i) {
            if (panel->Scroller[i]->activeSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    engine::Services services;
    engine::World world{services};
    SFXManager* panel = nullptr;
};

TEST_F(SFXManagerTest, SetsTheFrameRateWhenMade) {
    EXPECT_EQ(world.time().targetFrameRate, SFXManager::kFrameRate);
}

TEST_F(SFXManagerTest, DrawsChangeAtItsPlaceOnTheScreen) {
    const auto& buttons = engine::ImmediateGui::of(world).buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].label, "Change");
    EXPECT_EQ(buttons[0].rect, (engine::ScreenRect{0.45f * 1280, 0.1f * 720, 100, 50}));
}

// Three looks wrap round after index 2, so the fourth press is back at 1. One entry per press also
// means the look before it was hidden.
TEST_F(SFXManagerTest, PressesShowTheNextLookInTurn) {
    std::vector<std::vector<int>> seen;
    for (int press = 0; press < 4; ++press) {
        pressChange();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {0}, {1}}));
    EXPECT_EQ(panel->Selected, 1);
}

// An index the scene left outside the list starts over at the first look.
TEST_F(SFXManagerTest, SelectedOutsideTheListStartsOver) {
    // Wrapping 7 + 1 over three looks would give 2; the expected 0 shows that the index is reset
    // instead.
    panel->Selected = 7;
    pressChange();
    EXPECT_EQ(panel->Selected, 0);
    EXPECT_EQ(shown(), (std::vector<int>{0}));
}

TEST_F(SFXManagerTest, WithoutLooksNoButton) {
    panel->Scroller.clear();
    // Until another frame runs, the list still holds the button drawn in SetUp.
    world.step(kFrame);
    EXPECT_TRUE(engine::ImmediateGui::of(world).buttons().empty());
}

TEST_F(SFXManagerTest, TextBoxUpdateShowsAndSetsTheDeceleration) {
    auto* box = world.createObject("Value")->addComponent<engine::Text>();
    auto* list = world.createObject("List")->addComponent<engine::ScrollView>();
    panel->valueBox = box;
    panel->ScrollToControl = list;
    panel->TextBoxUpdate(0.25f);
    EXPECT_EQ(box->text, "0.25");
    EXPECT_FLOAT_EQ(list->decelerationRate, 0.25f);
    // 0.135 has no exact float value, yet the text must stay the short decimal without stray
    // digits.
    panel->TextBoxUpdate(0.135f);
    EXPECT_EQ(box->text, "0.135");
}

} // namespace
