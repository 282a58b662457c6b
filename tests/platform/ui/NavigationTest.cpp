#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScreenGroup.h"

#include <functional>
#include <ostream>

namespace uitest {
namespace {

using engine::Button;
using engine::Key;
using engine::Vec2;

// Nine buttons in a grid, named by row (from the top) and column, with a
// wide one under the grid.
class Grid : public UiTest {
public:
    Grid() {
        const float xs[] = {600, 1170, 1740};
        const float ys[] = {780, 540, 300};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                add("r" + std::to_string(row) + "c" + std::to_string(col), {xs[col], ys[row]}, {200, 100});
            }
        }
        add("wide", {1170, 100}, {1800, 80});
    }
    Button* add(const std::string& name, Vec2 at, Vec2 size) {
        auto* b = panel(name, at, size).addComponent<Button>();
        b->onClick.addListener([this, name] { clicked.push_back(name); });
        return b;
    }
    Button* button(const std::string& name) { return world.findByName(name)->getComponent<Button>(); }
    std::string selectedName() const { return input.selected() ? input.selected()->name() : ""; }
    void press(Key key) {
        input.keyDown(key);
        input.keyUp(key);
    }
    std::vector<std::string> clicked;
};

struct Move {
    const char* name;
    const char* from;
    Key key;
    const char* to;
};

class Moves : public Grid, public ::testing::WithParamInterface<Move> {};

TEST_P(Moves, GoToTheNearestInLine) {
    input.setSelected(world.findByName(GetParam().from));
    press(GetParam().key);
    EXPECT_EQ(selectedName(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Keys, Moves,
                         ::testing::Values(Move{"Right", "r1c1", Key::Right, "r1c2"},
                                           Move{"Left", "r1c1", Key::Left, "r1c0"},
                                           Move{"Up", "r1c1", Key::Up, "r0c1"},
                                           Move{"Down", "r1c1", Key::Down, "r2c1"},
                                           Move{"DpadRight", "r0c0", Key::DpadRight, "r0c1"},
                                           Move{"DpadDown", "r2c2", Key::DpadDown, "wide"},
                                           Move{"OffTheEdgeStays", "r1c2", Key::Right, "r1c2"},
                                           Move{"UpFromTheWideOne", "wide", Key::Up, "r2c1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, SkipsControlsThatCannotBeUsed) {
    button("r1c2")->interactable = false;
    input.setSelected(world.findByName("r1c1"));
    press(Key::Right);
    EXPECT_NE(selectedName(), "r1c2");
    EXPECT_NE(selectedName(), "r1c1");

    button("r0c1")->object().addComponent<engine::ScreenGroup>()->hide();
    button("r1c1")->navigable = false;
    input.setSelected(world.findByName("r2c1"));
    press(Key::Up);
    EXPECT_NE(selectedName(), "r1c1");
    EXPECT_NE(selectedName(), "r0c1");
}

// With nothing selected, the first move selects the first usable control.
TEST_F(Grid, FirstMoveSelectsTheFirstControl) {
    button("r0c0")->interactable = false;
    press(Key::Down);
    EXPECT_EQ(selectedName(), "r0c1");
}

// Enter, Space and the controller's A submit the selection: a button clicks
// and a submit trigger fires.
TEST_F(Grid, SubmitPressesTheSelection) {
    int submits = 0;
    button("r1c1")->object().addComponent<engine::EventTrigger>()->submit.addListener([&] { ++submits; });
    input.setSelected(world.findByName("r1c1"));
    press(Key::Enter);
    press(Key::Space);
    press(Key::ControllerA);
    EXPECT_EQ(clicked, (std::vector<std::string>{"r1c1", "r1c1", "r1c1"}));
    EXPECT_EQ(submits, 3);
}

// A selection left on a control that can no longer be used (its popup
// hidden, the control switched off) counts as none: the next move starts at
// the first usable control instead of wandering from where nothing shows.
struct Loss {
    const char* name;
    std::function<void(Button&)> lose;
};

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

class LostSelection : public Grid, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostSelection, NextMoveStartsAtTheFirstControl) {
    input.setSelected(world.findByName("r2c2"));
    GetParam().lose(*button("r2c2"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "r0c0");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostSelection,
    ::testing::Values(Loss{"HiddenGroup",
                           [](Button& b) { b.object().addComponent<engine::ScreenGroup>()->hide(); }},
                      Loss{"Inactive", [](Button& b) { b.object().setActive(false); }},
                      Loss{"NotInteractable", [](Button& b) { b.interactable = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A popup over the left column: its dim takes the pointer there, and its
// one button lies right over r1c0. The keys go only where a tap could.
class CoveredGrid : public Grid {
public:
    CoveredGrid() {
        engine::Object& dim = panel("dim", {600, 540}, {400, 900});
        add("ok", {600, 540}, {200, 100});
        world.findByName("ok")->setParent(&dim);
    }
};

TEST_F(CoveredGrid, ArrowsSkipWhatThePopupCovers) {
    input.setSelected(world.findByName("r1c1"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "ok");
    press(Key::Up);
    EXPECT_EQ(selectedName(), "r0c1") << "r0c0 lies under the dim";
}

TEST_F(CoveredGrid, CoveredSelectionIsNoStartAndTakesNoSubmit) {
    input.setSelected(world.findByName("r1c0"));
    press(Key::Enter);
    EXPECT_TRUE(clicked.empty());
    press(Key::Right);
    EXPECT_EQ(selectedName(), "r0c1") << "the first control a tap reaches";
}

TEST_F(Grid, ControlsOffTheCanvasAreNotReached) {
    add("beyond", {-150, 540}, {200, 100});
    input.setSelected(world.findByName("r1c0"));
    press(Key::Left);
    EXPECT_EQ(selectedName(), "r1c0");
}

// A press selects the control it lands on; a press on nothing, or on a
// control that cannot be used, clears the selection.
TEST_F(Grid, PressSelects) {
    tap({1170, 540});
    EXPECT_EQ(selectedName(), "r1c1");
    tap({100, 1000});
    EXPECT_EQ(selectedName(), "");
    tap({1170, 540});
    button("r0c0")->interactable = false;
    tap({600, 780});
    EXPECT_EQ(selectedName(), "");
}

} // namespace
} // namespace uitest
