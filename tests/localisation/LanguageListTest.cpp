/*
 * Tests a scrolling language list in which a few row objects act as a window over the dropdown's
 * longer list of options. The stored language decides where the window opens; drags and arrow keys
 * then move it, and pressing a row passes the choice to the picker. Row k shows entry firstShown()
 * + k, which is the rule most expectations here rest on. Input is followed by a frame before the
 * rows are read, since that is when they are brought up to date.
 */
#include "LanguageFixture.h"

#include "base/PrefKeys.h"
#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageList.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gemsort::LanguageList;
using localisationtest::LanguageTest;
using localisationtest::makeManager;

// The first-run popup's list: five rows 104 apart over the picker of the 21
// languages, and a scroll track of 500 units.
class LanguageListTest : public LanguageTest {
protected:
    // With 21 languages and five rows the window can start at entries 0 to 16, because 21 - 5 =
    // 16.
    static constexpr int kRows = 5;

    // Stores the language before makeManager(), since the reader takes it up as it wakes. The
    // options, rows and thumb are all in place before the one step at the end, in which the
    // components start.
    void build(const std::string& stored = "English") {
        gemsort::PrefKeys::language.set(services.prefs, stored);
        makeManager(world, "English");
        engine::Object* popup = world.createObject("LanguagePopup");
        dropdown = world.createObject("Picker", popup)->addComponent<engine::Dropdown>();
        dropdown->options = gemsort::languageNames();
        picker = popup->addComponent<gemsort::LanguageDropDown>();
        picker->LanguageDropdown = dropdown;
        engine::Object* well = world.createObject("List", popup);
        list = well->addComponent<LanguageList>();
        list->Picker = picker;
        for (int k = 0; k < kRows; ++k) {
            engine::Object* row = world.createObject("Row" + std::to_string(k), well);
            row->setSize({760, 96});
            // Rows are 96 high with a gap of 8, which gives the step of 104 that one row of
            // dragging also takes. Y falls as k grows, so Rows runs from top to bottom, with row 4
            // at -416.
            row->setLocalPosition({0, -104.0f * static_cast<float>(k), 0});
            row->addComponent<engine::Toggle>();
            world.createObject("Name", row)->addComponent<engine::Text>();
            list->Rows.push_back(row->handle());
        }
        engine::Object* track = world.createObject("Track", well);
        track->setSize({8, 500});
        thumb = world.createObject("Thumb", track);
        list->ScrollThumb = thumb->handle();
        world.step(kFrame);
    }

    // Needs build() first and k from 0 to 4; the index is not checked.
    engine::Object& row(int k) const { return *list->Rows[static_cast<std::size_t>(k)]; }
    std::string shown(int k) const { return row(k).getComponentInChildren<engine::Text>()->text; }
    std::string font(int k) const { return row(k).getComponentInChildren<engine::Text>()->font.name(); }
    bool chosen(int k) const { return row(k).getComponent<engine::Toggle>()->isOn(); }

    // Calls the list's drag handlers directly, with the whole distance in a single move. A
    // positive value moves the window towards the end of the list, so drag(208) goes on by two
    // rows.
    void drag(float up) {
        list->onBeginDrag({});
        engine::PointerEvent step;
        step.delta = {0, up};
        list->onDrag(step);
        list->onEndDrag({});
        world.step(kFrame);
    }

    // Goes through the input router, so the key acts on whatever is selected. Both key events fall
    // in the same frame, which makes one call one press.
    void press(engine::Key key) {
        auto& input = engine::InputRouter::of(world);
        input.keyDown(key);
        input.keyUp(key);
        world.step(kFrame);
    }

    engine::Dropdown* dropdown = nullptr;
    gemsort::LanguageDropDown* picker = nullptr;
    LanguageList* list = nullptr;
    engine::Object* thumb = nullptr;
};

TEST_F(LanguageListTest, RowsShowTheLanguagesByTheirOwnNamesInTheirOwnFonts) {
    build("Hindi");
    // Hindi is entry 14: the window puts it in the middle row.
    EXPECT_EQ(list->firstShown(), 12);
    EXPECT_EQ(shown(0), "繁體中文");
    EXPECT_EQ(shown(1), "עברית");
    EXPECT_EQ(shown(2), "हिन्दी");
    // The window covers entries 12 to 16, so the last row shows entry 16.
    EXPECT_EQ(shown(4), "తెలుగు");
    EXPECT_EQ(font(0), "Normal 3");
    EXPECT_EQ(font(1), "Normal 4");
    EXPECT_EQ(font(2), "Title 5") << "the chosen row in the bold face of its script";
    EXPECT_EQ(font(4), "Normal 7");
    EXPECT_TRUE(chosen(2));
    EXPECT_FALSE(chosen(1));
    EXPECT_EQ(dropdown->options[14], "Hindi") << "the entry keeps the name the reader needs";
}

// Centring entry 0 in the third row would start the window at -2, so it is held at 0.
TEST_F(LanguageListTest, TheFirstEntryKeepsTheWindowAtTheTop) {
    build("English");
    EXPECT_EQ(list->firstShown(), 0);
    EXPECT_EQ(shown(0), "English");
}

TEST_F(LanguageListTest, TheLastEntryKeepsTheWindowAtTheEnd) {
    build("Japanese");
    // Centring entry 20 would start the window at 18, past the last possible start, so it is held
    // at 16 and the choice lands in row 4.
    EXPECT_EQ(list->firstShown(), 16);
    EXPECT_EQ(shown(4), "日本語");
    EXPECT_TRUE(chosen(4));
}

TEST_F(LanguageListTest, ARowChoosesTheEntryItShows) {
    build("English");
    drag(104 * 3);
    list->ChooseRow(1);
    world.step(kFrame);
    EXPECT_EQ(picker->chosenLanguage(), "Portuguese (BR)") << "the window starts at entry 3";
    // Choosing leaves the window where it was. Centred again on entry 4 it would start at 2, and
    // the chosen row would be row 2.
    EXPECT_TRUE(chosen(1));
    EXPECT_FALSE(row(0).getComponent<engine::Toggle>()->isOn());
}

TEST_F(LanguageListTest, DraggingMovesTheWindowByWholeRows) {
    build("English");
    // 100 / 104 is just under one row and counts as none; rounding to the nearest row would
    // already have moved the window. The next drag, 210, covers two rows.
    drag(100);
    EXPECT_EQ(list->firstShown(), 0) << "less than a row's drag moves nothing";
    drag(210);
    EXPECT_EQ(list->firstShown(), 2);
    EXPECT_EQ(shown(0), "Русский");
    drag(-104);
    EXPECT_EQ(list->firstShown(), 1);
    drag(104 * 40);
    EXPECT_EQ(list->firstShown(), 16) << "held at the last window";
    drag(-104 * 40);
    EXPECT_EQ(list->firstShown(), 0);
}

TEST_F(LanguageListTest, ArrowsAgainstTheWindowsEdgesMoveItOn) {
    build("English");
    auto& input = engine::InputRouter::of(world);
    input.setSelected(&row(4));
    // Lets the list see the new selection before the key arrives.
    world.step(kFrame);
    press(engine::Key::Down);
    EXPECT_EQ(list->firstShown(), 1);
    EXPECT_EQ(input.selected(), &row(4)) << "the selection stays on the edge row";
    EXPECT_EQ(shown(4), "Català");
    press(engine::Key::DpadDown);
    EXPECT_EQ(list->firstShown(), 2);

    input.setSelected(&row(0));
    world.step(kFrame);
    press(engine::Key::Up);
    EXPECT_EQ(list->firstShown(), 1);
    // The window starts at 1 here: the first of these presses takes it to 0 and the second has
    // nowhere to go.
    press(engine::Key::Up);
    press(engine::Key::Up);
    EXPECT_EQ(list->firstShown(), 0) << "nothing above the first entry";
}

TEST_F(LanguageListTest, TheThumbTellsWhereTheWindowIs) {
    build("English");
    EXPECT_TRUE(thumb->activeSelf());
    // The thumb covers the share of the track that the window covers of the list: 500 * 5 / 21,
    // about 119. That leaves about 381 units of travel, which a drag of 16 rows uses up exactly.
    EXPECT_FLOAT_EQ(thumb->size().y, 500.0f * 5 / 21);
    const float top = thumb->worldCorners()[1].y;
    drag(104 * 16);
    const float travel = top - thumb->worldCorners()[1].y;
    EXPECT_FLOAT_EQ(travel, 500.0f - 500.0f * 5 / 21) << "at the end it sits at the bottom of its track";
}

TEST_F(LanguageListTest, RowsWithoutAnEntryAreHidden) {
    build("English");
    // Replaces the options while the list is running. Two entries fit into five rows, so the
    // remaining rows are hidden and there is nothing to scroll.
    dropdown->options = {"English", "Tamil"};
    dropdown->setValue(1);
    world.step(kFrame);
    EXPECT_TRUE(row(1).activeSelf());
    EXPECT_EQ(shown(1), "தமிழ்");
    EXPECT_FALSE(row(2).activeSelf());
    EXPECT_FALSE(thumb->activeSelf()) << "no track to move along";
}

} // namespace
