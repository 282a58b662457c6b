/*
 * Shows the picker's dropdown entries through a fixed set of rows that acts as a window onto a
 * longer list. The shared state is top_, the index of the entry in the first row; drags and keys
 * move it through scroll, which keeps it in range. Choosing a row only sets the dropdown's value,
 * and showRows reads that value back to mark the row. Each update handles keys first, then redraws
 * rows and thumb, and last records the selection for the next frame.
 */
#include "localisation/LanguageList.h"

#include "localisation/LanguageDropDown.h"
#include "localisation/LanguageReader.h"
#include "localisation/LanguageTable.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace gemsort {
namespace {

// A font of the language's slot, when the reader has one there.
engine::Asset<engine::Font> slotFont(const std::vector<engine::Asset<engine::Font>>& fonts, int slot) {
    // A negative slot becomes a huge number in the cast, so it fails the same bound check and gets
    // the empty font.
    return static_cast<std::size_t>(slot) < fonts.size() ? fonts[static_cast<std::size_t>(slot)]
                                                         : engine::Asset<engine::Font>{};
}

} // namespace

void LanguageList::reflect(engine::Reflector& r) {
    r.field("Picker", Picker);
    r.field("Rows", Rows);
    r.field("RowStep", RowStep);
    r.field("ScrollThumb", ScrollThumb);
    r.operation("ChooseRow", &LanguageList::ChooseRow);
}

// A missing picker or list counts as no entries, which makes scroll settle on 0 and ChooseRow do
// nothing.
int LanguageList::entryCount() const {
    const LanguageDropDown* picker = Picker.get();
    const engine::Dropdown* list = picker ? picker->LanguageDropdown.get() : nullptr;
    return list ? static_cast<int>(list->options.size()) : 0;
}

void LanguageList::scroll(int rows) {
    // With 10 entries and 4 rows the last top is 6. The max keeps the upper bound from going below
    // 0 when there are fewer entries than rows, as clamp needs ordered bounds.
    const int last = std::max(0, entryCount() - static_cast<int>(Rows.size()));
    top_ = std::clamp(top_ + rows, 0, last);
}

void LanguageList::ChooseRow(int row) {
    LanguageDropDown* picker = Picker.get();
    engine::Dropdown* list = picker ? picker->LanguageDropdown.get() : nullptr;
    // The row is a position in the window: with top_ at 3, row 2 selects entry 5. Rows past the
    // last entry are ignored.
    if (list && row >= 0 && top_ + row < entryCount()) {
        list->setValue(top_ + row);
    }
}

void LanguageList::onBeginDrag(const engine::PointerEvent&) {
    dragCarry_ = 0;
}

// Dragging up brings the later entries in, as if the rows moved with the
// finger.
void LanguageList::onDrag(const engine::PointerEvent& event) {
    // Movement shorter than a row is carried over: with a RowStep of 40, two moves of 30 scroll
    // one row and leave 20. Steps are used up even where scroll is stopped at an end, so turning
    // back takes effect without first undoing the excess.
    dragCarry_ += event.delta.y;
    while (dragCarry_ >= RowStep) {
        scroll(1);
        dragCarry_ -= RowStep;
    }
    while (dragCarry_ <= -RowStep) {
        scroll(-1);
        dragCarry_ += RowStep;
    }
}

void LanguageList::onEndDrag(const engine::PointerEvent&) {
    dragCarry_ = 0;
}

void LanguageList::followKeys() {
    if (Rows.empty()) {
        return;
    }
    auto& input = engine::InputRouter::of(world());
    // This is the selection as the previous update left it. A key press that only now brings the
    // selection onto an edge row therefore does not scroll as well.
    engine::Object* was = lastSelected_.get();
    engine::Object* first = Rows.front().get();
    engine::Object* last = Rows.back().get();
    const bool down = input.keyWentDown(engine::Key::Down) || input.keyWentDown(engine::Key::DpadDown);
    const bool up = input.keyWentDown(engine::Key::Up) || input.keyWentDown(engine::Key::DpadUp);
    const int before = top_;
    if (was && was == last && down) {
        scroll(1);
    } else if (was && was == first && up) {
        scroll(-1);
    }
    // The selection stays on the edge row, which now shows the next entry.
    if (top_ != before) {
        input.setSelected(was);
    }
}

void LanguageList::showRows() {
    const LanguageDropDown* picker = Picker.get();
    const engine::Dropdown* list = picker ? picker->LanguageDropdown.get() : nullptr;
    const LanguageReader* reader = picker ? picker->LanguageManager.get() : nullptr;
    const int count = entryCount();
    for (std::size_t k = 0; k < Rows.size(); ++k) {
        engine::Object* row = Rows[k].get();
        if (!row) {
            continue;
        }
        const int entry = top_ + static_cast<int>(k);
        row->setActive(entry < count);
        // This also guards the list pointer: without a list the count is 0, so each row is hidden
        // and skipped before list is used.
        if (entry >= count) {
            continue;
        }
        const std::string& language = list->options[static_cast<std::size_t>(entry)];
        const bool chosen = entry == list->value();
        if (auto* toggle = row->getComponent<engine::Toggle>()) {
            // Set without notifying, because the toggle only mirrors the dropdown's value here and
            // must not count as a new choice.
            toggle->setIsOnWithoutNotify(chosen);
        }
        if (auto* name = row->getComponentInChildren<engine::Text>(true)) {
            name->text = ownNameOf(language);
            if (reader) {
                const int slot = fontSlotOf(language);
                name->font = slotFont(chosen ? reader->FontsTitle : reader->FontsNormal, slot);
            }
        }
    }
}

void LanguageList::placeThumb() {
    engine::Object* thumb = ScrollThumb.get();
    engine::Object* track = thumb ? thumb->parent() : nullptr;
    if (!track) {
        return;
    }
    const int count = entryCount();
    const int shown = static_cast<int>(Rows.size());
    thumb->setActive(count > shown);
    // Leaving here also keeps count - shown above zero for the division below.
    if (count <= shown) {
        return;
    }
    const float height = track->size().y;
    // For a track 400 high with 20 entries and 5 rows the thumb is 100 high. At the last top, 15,
    // the travel is 300, which brings the thumb's lower end to the track's bottom.
    const float thumbHeight = height * static_cast<float>(shown) / static_cast<float>(count);
    const float travel =
        (height - thumbHeight) * static_cast<float>(top_) / static_cast<float>(count - shown);
    engine::Rect& rect = thumb->rect();
    // Anchors and pivot sit at the top centre, so a negative y moves the thumb down from the
    // track's top.
    rect.anchorMin = {0.5f, 1};
    rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -travel};
    rect.sizeDelta = {track->size().x, thumbHeight};
}

void LanguageList::update() {
    const LanguageDropDown* picker = Picker.get();
    const engine::Dropdown* list = picker ? picker->LanguageDropdown.get() : nullptr;
    if (!list) {
        return;
    }
    if (!placed_) {
        // The chosen entry in the middle row, as near as the ends allow.
        top_ = list->value() - static_cast<int>(Rows.size()) / 2;
        // Scrolling by 0 only applies the limits: with 5 rows, chosen entry 7 gives a top of 5 if
        // the list is long enough, while entry 1 gives -1, which becomes 0.
        scroll(0);
        placed_ = true;
    }
    followKeys();
    showRows();
    placeThumb();
    lastSelected_ = engine::InputRouter::of(world()).selected();
}

} // namespace gemsort
