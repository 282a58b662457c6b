#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace uitest {
namespace {

using engine::Object;
using engine::Vec2;

// ---- Sliders ------------------------------------------------------------------

// A volume slider in decibels, 1000 units wide, centred on the canvas: its
// left edge (the minimum) is at x 670.
class Sliders : public UiTest {
public:
    Sliders() {
        slider = panel("volume", {1170, 540}, {1000, 60}).addComponent<engine::Slider>();
        slider->setRange(-80, 0);
        slider->onValueChanged.addListener([this](float v) { heard.push_back(v); });
    }
    engine::Slider* slider = nullptr;
    std::vector<float> heard;
};

struct SliderCase {
    const char* name;
    float set;
    bool whole;
    float value;
};

class SliderValues : public Sliders, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, HeldInRangeWithOneEventPerChange) {
    const auto& c = GetParam();
    slider->setWholeNumbers(c.whole);
    slider->setValue(-40);
    heard.clear();
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    if (c.value == -40) {
        EXPECT_TRUE(heard.empty());
    } else {
        EXPECT_EQ(heard, std::vector<float>{c.value});
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValues,
                         ::testing::Values(SliderCase{"Inside", -51, false, -51},
                                           SliderCase{"BelowTheMinimum", -120, false, -80},
                                           SliderCase{"AboveTheMaximum", 6, false, 0},
                                           SliderCase{"Unchanged", -40, false, -40},
                                           SliderCase{"RoundedToWhole", -50.6f, true, -51},
                                           SliderCase{"RoundsBackToTheSame", -40.3f, true, -40}),
                         [](const auto& info) { return std::string(info.param.name); });

// Narrowing the range moves a value now outside it, and says so.
TEST_F(Sliders, NarrowingTheRangeHoldsTheValue) {
    slider->setValue(-70);
    heard.clear();
    slider->setRange(-60, 0);
    EXPECT_FLOAT_EQ(slider->value(), -60);
    EXPECT_EQ(heard, std::vector<float>{-60});
}

// A press sets the value where it lands; a drag follows the pointer and
// stops at the ends.
TEST_F(Sliders, PressAndDragSetTheValue) {
    input.pointerDown({670 + 250, 540});
    EXPECT_FLOAT_EQ(slider->value(), -60);
    input.pointerMove({670 + 750, 540});
    EXPECT_FLOAT_EQ(slider->value(), -20);
    input.pointerMove({2000, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    input.pointerUp({2000, 540});
    EXPECT_EQ(heard, (std::vector<float>{-60, -20, 0}));
}

TEST_F(Sliders, NonInteractableSliderIgnoresThePointer) {
    slider->setValue(-40);
    heard.clear();
    slider->interactable = false;
    input.pointerDown({670 + 250, 540});
    input.pointerUp({670 + 250, 540});
    EXPECT_FLOAT_EQ(slider->value(), -40);
    EXPECT_TRUE(heard.empty());
}

// A listener bound in data without a constant receives the new value (a
// level setter); one with a constant keeps its constant.
TEST_F(Sliders, DataListenersGetTheValueUnlessTheyCarryOne) {
    auto* probe = slider->object().addComponent<Probe>();
    slider->onValueChanged.addPersistentListener({engine::Handle<engine::Component>(probe), "SetLevel", {}});
    engine::Argument constant;
    constant.value = 7;
    slider->onValueChanged.addPersistentListener(
        {engine::Handle<engine::Component>(probe), "Mark", constant});
    slider->setValue(-30);
    slider->setValue(-10);
    ASSERT_EQ(probe->calls.size(), 4u);
    EXPECT_EQ(probe->calls[0].operation, "SetLevel");
    EXPECT_FLOAT_EQ(probe->calls[0].number, -30);
    EXPECT_FLOAT_EQ(probe->calls[1].number, 7);
    EXPECT_FLOAT_EQ(probe->calls[2].number, -10);
    EXPECT_FLOAT_EQ(probe->calls[3].number, 7);
    EXPECT_TRUE(slider->onValueChanged.persistentListeners()[0].argument.empty());
}

// The fill stretches to the value and the handle sits on it.
TEST_F(Sliders, FillAndHandleFollowTheValue) {
    auto& fill = box("fill", {1170, 540}, {0, 60}, &slider->object());
    auto& handle = box("handle", {1170, 540}, {40, 40}, &slider->object());
    slider->fillRect = fill.handle();
    slider->handleRect = handle.handle();
    slider->setValue(-20);
    EXPECT_FLOAT_EQ(fill.rect().anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(handle.rect().anchorMin.x, 0.75f);
}

// ---- Toggles ------------------------------------------------------------------

TEST_F(UiTest, ToggleFlipsOnTapAndShowsItsMark) {
    auto& o = panel("mute", {500, 500}, {100, 100});
    auto* toggle = o.addComponent<engine::Toggle>();
    auto* mark = panel("mark", {500, 500}, {50, 50}, &o).getComponent<engine::Image>();
    mark->raycastTarget = false;
    toggle->graphic = engine::Handle<engine::Graphic>(mark);
    toggle->setIsOnWithoutNotify(false);
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });

    tap({500, 500});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    tap({500, 500});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    toggle->setIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// ---- Dropdowns ----------------------------------------------------------------

// A language list: a caption, and a template with one entry (a toggle with
// a label) inside a content box.
class Dropdowns : public UiTest {
public:
    Dropdowns() {
        auto& o = panel("languages", {1170, 800}, {600, 80});
        dropdown = o.addComponent<engine::Dropdown>();
        dropdown->options = {"English", "Hindi", "Tamil"};
        caption = box("caption", {1170, 800}, {600, 80}, &o).addComponent<engine::Text>();
        dropdown->captionText = engine::Handle<engine::Text>(caption);
        auto& tmpl = box("template", {1170, 500}, {600, 500}, &o);
        auto& content = box("content", {1170, 650}, {600, 100}, &tmpl);
        content.rect().pivot = {0.5f, 1};
        content.setWorldPosition({1170, 700, 0});
        auto& item = panel("item", {1170, 650}, {600, 100}, &content);
        item.addComponent<engine::Toggle>();
        box("label", {1170, 650}, {600, 100}, &item).addComponent<engine::Text>();
        tmpl.setActive(false);
        dropdown->listTemplate = tmpl.handle();
        dropdown->onValueChanged.addListener([this](int v) { heard.push_back(v); });
        dropdown->refreshShownValue();
    }
    // Where entry i of the open list is: 100 units apart from y 650 down.
    static Vec2 entry(int i) { return {1170, 650.0f - 100.0f * static_cast<float>(i)}; }

    engine::Dropdown* dropdown = nullptr;
    engine::Text* caption = nullptr;
    std::vector<int> heard;
};

struct Choice {
    const char* name;
    int set;
    int value;
    const char* caption;
};

class DropdownValues : public Dropdowns, public ::testing::WithParamInterface<Choice> {};

// An index past the entries (a stored language no entry matches) holds at
// the last entry.
TEST_P(DropdownValues, HeldToTheEntriesAndShownInTheCaption) {
    dropdown->setValue(GetParam().set);
    EXPECT_EQ(dropdown->value(), GetParam().value);
    EXPECT_EQ(caption->text, GetParam().caption);
    EXPECT_EQ(heard, GetParam().value == 0 ? std::vector<int>{} : std::vector<int>{GetParam().value});
}

INSTANTIATE_TEST_SUITE_P(Values, DropdownValues,
                         ::testing::Values(Choice{"Second", 1, 1, "Hindi"},
                                           Choice{"PastTheEnd", 3, 2, "Tamil"},
                                           Choice{"Negative", -1, 0, "English"},
                                           Choice{"Same", 0, 0, "English"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dropdowns, TappingAnEntryChoosesItAndCloses) {
    tap({1170, 800});
    ASSERT_TRUE(dropdown->isExpanded());
    tap(entry(2));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Tamil");
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_FALSE(dropdown->isExpanded());
    frames(1);
    EXPECT_EQ(world.findByName("Blocker"), nullptr);
}

// The open list names its entries, marks the chosen one, and its content
// grows to hold every entry.
TEST_F(Dropdowns, OpenListShowsTheEntries) {
    dropdown->setValueWithoutNotify(1);
    dropdown->show();
    Object* list = world.findByName("Blocker")->find("template");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->activeInHierarchy());
    auto toggles = list->getComponentsInChildren<engine::Toggle>();
    ASSERT_EQ(toggles.size(), 3u);
    std::vector<std::string> names;
    for (auto* t : toggles) {
        names.push_back(t->object().getComponentInChildren<engine::Text>()->text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Hindi", "Tamil"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FLOAT_EQ(list->find("content")->size().y, 300);
}

// A tap beside the open list closes it and chooses nothing; the control
// beneath does not get the tap.
TEST_F(Dropdowns, TapOutsideClosesWithoutChoosing) {
    auto* under = panel("under", {300, 300}, {100, 100}).addComponent<engine::Toggle>();
    dropdown->show();
    tap({300, 300});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(under->isOn());
    EXPECT_TRUE(heard.empty());
}

// Choosing the entry already chosen closes the list without an event.
TEST_F(Dropdowns, ChoosingTheSameEntryOnlyCloses) {
    dropdown->show();
    tap(entry(0));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(heard.empty());
}

// With the keyboard or a controller: Enter opens the list on the chosen
// entry, the arrows move down it, Enter chooses, and the selection returns
// to the control.
TEST_F(Dropdowns, ChosenWithKeys) {
    auto press = [&](engine::Key key) {
        input.keyDown(key);
        input.keyUp(key);
    };
    input.setSelected(&dropdown->object());
    press(engine::Key::Enter);
    ASSERT_TRUE(dropdown->isExpanded());
    press(engine::Key::Down);
    press(engine::Key::Down);
    press(engine::Key::Down);
    press(engine::Key::Enter);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(input.selected(), &dropdown->object());
}

TEST_F(Dropdowns, HiddenScreenCannotOpenIt) {
    dropdown->object().addComponent<engine::ScreenGroup>()->interactable = false;
    dropdown->show();
    EXPECT_FALSE(dropdown->isExpanded());
}

// A list open when its control goes is closed with it.
TEST_F(Dropdowns, DeactivatingTheControlClosesTheList) {
    dropdown->show();
    dropdown->object().setActive(false);
    EXPECT_FALSE(dropdown->isExpanded());
    frames(1);
    EXPECT_EQ(world.findByName("Blocker"), nullptr);
}

} // namespace
} // namespace uitest
