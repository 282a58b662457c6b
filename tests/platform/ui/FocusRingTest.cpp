#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"

namespace uitest {
namespace {

using engine::Key;
using engine::Object;

// A row of three buttons: "plain" without a focus ring, first in the
// hierarchy, then "a" and "b", each with a ring picture as a child. The
// rings start shown, as a scene might leave them.
class Rings : public UiTest {
public:
    Rings() {
        panel("plain", {400, 540}, {200, 100}).addComponent<engine::Button>();
        for (const char* name : {"a", "b"}) {
            Object& control = panel(name, {name[0] == 'a' ? 1000.0f : 1600.0f, 540}, {200, 100});
            control.addComponent<engine::Button>();
            world.createObject("Label", &control);
            Object* ring = world.createObject("Ring", &control);
            ring->addComponent<engine::Image>();
            control.addComponent<engine::FocusRing>()->ring = ring->handle();
        }
        frames(1);
    }
    Object* control(const char* name) const { return world.findByName(name); }
    bool ringShown(const char* name) const { return control(name)->find("Ring")->activeSelf(); }
    void select(Object* object) {
        input.setSelected(object);
        frames(1);
    }
    void press(Key key) {
        input.keyDown(key);
        input.keyUp(key);
        frames(1);
    }
    std::string selectedName() const { return input.selected() ? input.selected()->name() : ""; }
};

TEST_F(Rings, ShowOnTheSelectedControlOnly) {
    EXPECT_FALSE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
    press(Key::Right);
    select(control("a"));
    EXPECT_TRUE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
    // A selection inside the control is the control's focus too.
    select(control("a")->find("Label"));
    EXPECT_TRUE(ringShown("a"));
    select(control("b"));
    EXPECT_FALSE(ringShown("a"));
    EXPECT_TRUE(ringShown("b"));
    select(nullptr);
    EXPECT_FALSE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
}

// With nothing selected the first arrow lands on a control that can show
// its focus, though a plain one comes first; the ring then follows the keys.
TEST_F(Rings, FirstArrowLandsOnARingAndTheRingFollowsTheKeys) {
    press(Key::Right);
    EXPECT_EQ(selectedName(), "a");
    EXPECT_TRUE(ringShown("a"));
    press(Key::DpadRight);
    EXPECT_EQ(selectedName(), "b");
    EXPECT_FALSE(ringShown("a"));
    EXPECT_TRUE(ringShown("b"));
    press(Key::Left);
    EXPECT_TRUE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "plain");
    EXPECT_FALSE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
}

// A press with the pointer selects too, but the player sees what they
// tapped: no ring stays on it. The next key shows the ring again, from
// where the tap left the selection.
TEST_F(Rings, HideAfterThePointerAndShowAgainForTheKeys) {
    press(Key::Right);
    ASSERT_TRUE(ringShown("a"));
    tap({1600, 540});
    frames(1);
    EXPECT_EQ(selectedName(), "b");
    EXPECT_FALSE(ringShown("a"));
    EXPECT_FALSE(ringShown("b"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "a");
    EXPECT_TRUE(ringShown("a"));
    tap({1000, 540});
    frames(1);
    EXPECT_FALSE(ringShown("a"));
    press(Key::DpadRight);
    EXPECT_TRUE(ringShown("b"));
    tap({100, 100});
    frames(1);
    EXPECT_FALSE(ringShown("b"));
}

TEST_F(Rings, SwitchedOffRingComponentHidesItsRing) {
    press(Key::Right);
    select(control("a"));
    control("a")->getComponent<engine::FocusRing>()->setEnabled(false);
    EXPECT_FALSE(ringShown("a"));
    control("a")->getComponent<engine::FocusRing>()->setEnabled(true);
    EXPECT_TRUE(ringShown("a"));
}

} // namespace
} // namespace uitest
