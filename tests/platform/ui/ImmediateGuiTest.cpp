#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"

namespace uitest {
namespace {

using engine::ImmediateGui;
using engine::ScreenRect;
using engine::Vec2;

// A component with one immediate-mode button, counting the passes in which
// it was pressed.
class OneButton : public engine::Behaviour<OneButton>, public engine::GuiHandler {
public:
    static constexpr const char* kTypeName = "OneButton";
    ScreenRect place{100, 50, 200, 80};
    int presses = 0;
    void onGui(ImmediateGui& gui) override {
        if (gui.button(place, "Go")) {
            ++presses;
        }
    }

protected:
    void awake() override { ImmediateGui::of(world()).add(*this); }
};

// The button on a screen half the reference size, so pixels and canvas
// units differ, over a scene button that counts its own clicks.
class Gui : public UiTest {
public:
    Gui() {
        engine::Screen::of(world).setSize({1170, 540});
        handler = world.createObject("Panel")->addComponent<OneButton>();
        // Under the immediate button: pixels (200, 90) are canvas (400, 900).
        panel("Beneath", {400, 900}, {600, 300}).addComponent<engine::Button>()->onClick.addListener([this] {
            ++sceneClicks;
        });
        frames(1);
    }
    Vec2 canvas(Vec2 pixels) { return engine::screenToCanvas(world, pixels); }
    OneButton* handler = nullptr;
    int sceneClicks = 0;
};

TEST_F(Gui, ShowsTheButtonsOfTheLastPass) {
    const auto& buttons = ImmediateGui::of(world).buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].rect, (ScreenRect{100, 50, 200, 80}));
    EXPECT_EQ(buttons[0].label, "Go");
    handler->setEnabled(false);
    frames(1);
    EXPECT_TRUE(ImmediateGui::of(world).buttons().empty());
}

// A press and release inside the button count once, in the next pass, and
// never reach the scene beneath it.
TEST_F(Gui, TapInsidePressesOnceAndStopsThere) {
    tap(canvas({200, 90}));
    EXPECT_EQ(handler->presses, 0) << "answered in the pass";
    frames(1);
    EXPECT_EQ(handler->presses, 1);
    frames(2);
    EXPECT_EQ(handler->presses, 1);
    EXPECT_EQ(sceneClicks, 0);
}

TEST_F(Gui, PressReleasedOutsideIsNoPress) {
    input.pointerDown(canvas({200, 90}));
    input.pointerUp(canvas({500, 90}));
    frames(1);
    EXPECT_EQ(handler->presses, 0);
    EXPECT_EQ(sceneClicks, 0) << "the press was the button's";
}

// Beside the button the scene takes the pointer as before, and a press that
// went down in the scene keeps its release even over the button.
TEST_F(Gui, PressesBesideItGoToTheScene) {
    tap(canvas({200, 140}));
    EXPECT_EQ(sceneClicks, 1);
    input.pointerDown(canvas({200, 140}));
    input.pointerUp(canvas({200, 90}));
    frames(1);
    EXPECT_EQ(handler->presses, 0);
    EXPECT_EQ(sceneClicks, 2);
}

} // namespace
} // namespace uitest
