#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

// A choice among named entries: the caption shows the chosen one; a tap
// opens the list, a tap on an entry chooses it and closes the list, and a
// tap anywhere else closes it.
//
// The list is a copy of `listTemplate` (an inactive object in the scene).
// The first toggle inside the template is the entry, copied once per entry
// downwards, with the entry's name in the first text inside it; the
// entry's parent grows to hold them all. The copy and a full-canvas
// catcher beneath it sit above everything else while the list is open.
class Dropdown : public Behaviour<Dropdown, Selectable>, public PointerClickHandler, public SubmitHandler {
public:
    static constexpr const char* kTypeName = "Dropdown";

    std::vector<std::string> options;
    Handle<Text> captionText;
    Handle<Object> listTemplate;
    // The new index, after every change.
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Held to the entries (0 with none); shows the entry in the caption and
    // raises onValueChanged when the index changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The caption shows the chosen entry again (after `options` changed).
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return shown_.expanded; }

    void onPointerClick(const PointerEvent& event) override;
    void onSubmit() override;

    void reflect(Reflector& r) override;
    // "show", "hide", "setValue" with an integer, and the selectable's.

protected:
    void awake() override { setValueWithoutNotify(value_); }
    // A list left open would outlive the control.
    void onDisable() override { hide(); }

private:
    int held(int index) const;
    void choose(int index);
    void fillList(Object& list);

    int value_ = 0;
    // The open list. A copy of the control starts closed: the list belongs
    // to the original.
    struct Shown {
        bool expanded = false;
        Handle<Object> catcher;
        Shown() = default;
        Shown(const Shown&) {}
        Shown& operator=(const Shown&) = delete;
    };
    Shown shown_;
};

} // namespace engine
