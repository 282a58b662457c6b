#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace gemsort {

class LanguageDropDown;
class LanguageReader;

// The first-run popup's list of languages: a few rows showing a window onto
// the picker's entries, each in its language's own name, script and font.
// A row's toggle chooses its entry; a drag, or the arrow keys held against
// the first or last row, moves the window a whole row at a time, so the
// rows stay inside the popup's well without any clipping.
class LanguageList : public engine::Behaviour<LanguageList>, public engine::DragHandler {
public:
    static constexpr const char* kTypeName = "LanguageList";

    // The picker whose entries the rows show.
    engine::Handle<LanguageDropDown> Picker;
    // The rows from the top, each with a toggle (on while it shows the
    // chosen entry) and a text for the name.
    std::vector<engine::Handle<engine::Object>> Rows;
    // Drag distance that moves the window by one row: the rows' pitch.
    float RowStep = 104;
    // Marks where the window lies among all the entries: moved down its
    // parent (the track) as the window moves, as tall as the window's share
    // of the entries, hidden when every entry shows.
    engine::Handle<engine::Object> ScrollThumb;

    // Chooses the entry shown in row `row`.
    void ChooseRow(int row);
    // The entry shown in the top row.
    int firstShown() const { return top_; }

    void onBeginDrag(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onEndDrag(const engine::PointerEvent& event) override;

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    int entryCount() const;
    // Moves the window by `rows` rows, held to the entries.
    void scroll(int rows);
    // The arrow keys against the window's edges move it on.
    void followKeys();
    void showRows();
    void placeThumb();

    int top_ = 0;
    // The window was put round the chosen entry.
    bool placed_ = false;
    float dragCarry_ = 0;
    engine::Handle<engine::Object> lastSelected_;
};

} // namespace gemsort
