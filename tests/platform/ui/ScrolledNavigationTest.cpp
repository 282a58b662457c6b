#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace uitest {
namespace {

using engine::Button;
using engine::Key;
using engine::Object;
using engine::Vec2;

// A map in a clipped view 1000 x 400 wide at the canvas's middle (x 670 to
// 1670), its content 4000 wide holding a button every 400 units from x 300
// to 3900 (b0 .. b9): b1 to b3 are in sight, the rest scrolled away, b9 off
// the canvas too. A frame picture lies over the view's left edge, and b1
// under it.
class ScrolledMap : public UiTest {
public:
    ScrolledMap() {
        view = &panel("view", {1170, 540}, {1000, 400});
        view->addComponent<engine::RectMask>();
        auto* scroll = view->addComponent<engine::ScrollView>();
        content = &box("content", {2470, 540}, {4000, 400}, view);
        scroll->content = content->handle();
        for (int i = 0; i < 10; ++i) {
            auto& b = panel("b" + std::to_string(i), {470.0f + 400.0f * i, 540}, {120, 160}, content);
            b.addComponent<Button>();
        }
        panel("frame", {735, 540}, {330, 600});
    }
    std::string selectedName() const { return input.selected() ? input.selected()->name() : ""; }
    void press(Key key) {
        input.keyDown(key);
        input.keyUp(key);
    }
    Object* view = nullptr;
    Object* content = nullptr;
};

// The arrows go on along the map past the view's edge and past the canvas's,
// and onto a button the frame covers: the view can bring each into sight.
TEST_F(ScrolledMap, ArrowsReachButtonsScrolledAway) {
    input.setSelected(world.findByName("b3"));
    press(Key::Right);
    EXPECT_EQ(selectedName(), "b4");
    for (int i = 0; i < 5; ++i) {
        press(Key::Right);
    }
    EXPECT_EQ(selectedName(), "b9");
    input.setSelected(world.findByName("b2"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "b1");
    press(Key::Left);
    EXPECT_EQ(selectedName(), "b0");
}

// Enter presses a selected button that is scrolled away.
TEST_F(ScrolledMap, SubmitReachesAButtonScrolledAway) {
    int clicks = 0;
    world.findByName("b6")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    input.setSelected(world.findByName("b6"));
    press(Key::Enter);
    EXPECT_EQ(clicks, 1);
}

// With a popup's dim over the view the map's buttons are out of reach, in
// sight or not.
TEST_F(ScrolledMap, APopupOverTheViewKeepsTheKeysOff) {
    panel("dim", {1170, 540}, {2340, 1080});
    auto& ok = panel("ok", {1170, 200}, {200, 100});
    ok.addComponent<Button>();
    input.setSelected(world.findByName("b3"));
    press(Key::Right);
    EXPECT_EQ(selectedName(), "ok");
}

// The first arrow lands where the player looks: a button in sight comes
// before earlier ones scrolled away, and one with a focus ring first.
TEST_F(ScrolledMap, FirstArrowPicksAButtonInSight) {
    press(Key::Down);
    EXPECT_EQ(selectedName(), "b2") << "b0 is scrolled away and b1 under the frame";
    input.setSelected(nullptr);
    world.findByName("b3")->addComponent<engine::FocusRing>();
    world.findByName("b0")->addComponent<engine::FocusRing>();
    press(Key::Down);
    EXPECT_EQ(selectedName(), "b3");
}

} // namespace
} // namespace uitest
