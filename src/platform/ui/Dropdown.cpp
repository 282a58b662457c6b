/*
 * Holds a chosen index and, while open, a list built from a template under a full-canvas catcher.
 * A click or submit opens it through show, which fills the list with one toggle per option; a
 * toggle's change leads to choose, which sets the value and then hides the list. Both value
 * setters pass the index through held and refresh the caption, and only setValue raises the event.
 * The open list is reached through the catcher's handle, which hide destroys and resets.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine {

// The empty case must return first, since clamp would otherwise get an upper bound of -1, below
// its lower one.
int Dropdown::held(int index) const {
    if (options.empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int v = held(index);
    // Compared after clamping: with three options and 2 chosen, setting 7 is held to 2 and raises
    // no event, though the caption is still refreshed.
    if (v == value_) {
        refreshShownValue();
        return;
    }
    setValueWithoutNotify(v);
    onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = held(index);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get()) {
        // Held again because options is public and may have shrunk since the value was stored: a
        // value of 4 with two options left reads options[1].
        caption->text = options.empty() ? std::string{} : options[static_cast<std::size_t>(held(value_))];
    }
}

void Dropdown::show() {
    if (shown_.expanded || !isInteractable()) {
        return;
    }
    shown_.expanded = true;
    const Object* tmpl = listTemplate.get();
    if (!tmpl) {
        return;
    }
    World& w = world();
    // The catcher: a clear full-canvas target above the scene that closes
    // the list; the list itself is its child, so above it.
    Object* catcher = w.createObject("Blocker");
    catcher->rect().anchorMin = {0, 0};
    catcher->rect().anchorMax = {1, 1};
    catcher->rect().sizeDelta = {0, 0};
    catcher->addComponent<Image>()->color = {0, 0, 0, 0};
    // The listener lives on the catcher, not on this control, so it captures a handle and does
    // nothing if the control has gone.
    Handle<Dropdown> self(this);
    auto* close = catcher->addComponent<Button>();
    close->navigable = false;
    close->onClick.addListener([self] {
        if (Dropdown* d = self.get()) {
            d->hide();
        }
    });
    shown_.catcher = catcher->handle();
    Object* list = w.instantiate(*tmpl, catcher, true);
    // Filled before it is activated, so a copy of an inactive template shows only once its entries
    // are in place.
    fillList(*list);
    list->setActive(true);
}

void Dropdown::fillList(Object& list) {
    const auto toggles = list.getComponentsInChildren<Toggle>(true);
    if (toggles.empty()) {
        return;
    }
    // The first toggle's object serves as the pattern for the entries; a template without a toggle
    // opens as it stands.
    Object& item = toggles.front()->object();
    Object* content = item.parent();
    const float height = item.size().y;
    // Entries are placed from where the template's entry stands, whatever
    // the growing content does to its anchors.
    const Vec3 first = item.worldPosition();
    // When the entry sits directly in the list, the list keeps its own size. Otherwise the parent
    // is made as tall as all entries: three of height 40 give 120.
    if (content && content != &list) {
        content->setSize({content->size().x, height * static_cast<float>(options.size())});
    }
    Handle<Dropdown> self(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        Object* entry = world().instantiate(item, content, false);
        // Entries step down by one height each: from y 100 with height 40 they stand at 100, 60
        // and 20.
        entry->setWorldPosition({first.x, first.y - height * static_cast<float>(i), first.z});
        if (Text* label = entry->getComponentInChildren<Text>(true)) {
            label->text = options[i];
        }
        auto* toggle = entry->getComponent<Toggle>();
        // Set silently and before the listener is added, so that building the list chooses
        // nothing.
        toggle->setIsOnWithoutNotify(index == value_);
        if (index == value_) {
            // Arrow keys and the d-pad go on from the chosen entry.
            InputRouter::of(world()).setSelected(entry);
        }
        // The toggle's new state is ignored: tapping the entry already chosen turns it off, yet
        // still counts as choosing it and closes the list.
        toggle->onValueChanged.addListener([self, index](bool) {
            if (Dropdown* d = self.get()) {
                d->choose(index);
            }
        });
    }
    // The pattern itself is no option, so it is hidden once the copies are made.
    item.setActive(false);
}

void Dropdown::choose(int index) {
    // Listeners of onValueChanged run here, while the list is still open.
    setValue(index);
    hide();
}

// May be called with no list open, as on disable: the catcher's handle is then empty and only the
// state is reset.
void Dropdown::hide() {
    shown_.expanded = false;
    if (Object* catcher = shown_.catcher.get()) {
        world().destroy(catcher);
        // The selection was in the list; it comes back to the control.
        auto& input = InputRouter::of(world());
        if (input.selected() && catcher->isAncestorOf(*input.selected())) {
            input.setSelected(&object());
        }
    }
    shown_.catcher.reset();
}

void Dropdown::onPointerClick(const PointerEvent&) {
    show();
}

void Dropdown::onSubmit() {
    show();
}

void Dropdown::reflect(Reflector& r) {
    reflectSelectable(r);
    r.field("options", options);
    r.field("value", value_);
    r.field("captionText", captionText);
    r.field("listTemplate", listTemplate);
    r.field("onValueChanged", onValueChanged);
    r.operation("show", &Dropdown::show);
    r.operation("hide", &Dropdown::hide);
    r.operation("setValue", &Dropdown::setValue);
}

} // namespace engine
