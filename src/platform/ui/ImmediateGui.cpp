/*
 * Runs the handlers once a frame to rebuild the button list, and matches pointer input against the
 * list of the last pass. A press is remembered per pointer, a release over an equal button queues
 * a click, and the next pass's call to button with the same rectangle and label returns true.
 * Buttons have no other identity, so one that moves or changes its label in between loses its
 * click.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/core/Component.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace engine {

void ImmediateGui::add(Component& handler) {
    const Handle<Component> handle(&handler);
    if (std::find(handlers_.begin(), handlers_.end(), handle) == handlers_.end()) {
        handlers_.push_back(handle);
    }
}

bool ImmediateGui::button(ScreenRect rect, std::string_view label) {
    GuiButton shown{rect, std::string(label)};
    const auto click = std::find(clicked_.begin(), clicked_.end(), shown);
    const bool pressed = click != clicked_.end();
    if (pressed) {
        // One click answers one call, so an equal button declared later in the pass does not
        // report it again.
        clicked_.erase(click);
    }
    buttons_.push_back(std::move(shown));
    return pressed;
}

const GuiButton* ImmediateGui::hit(Vec2 canvas) const {
    // The later button is drawn on top.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        const ScreenRect& r = it->rect;
        const Vec2 topLeft = screenToCanvas(world(), {r.x, r.y});
        const Vec2 bottomRight = screenToCanvas(world(), {r.x + r.width, r.y + r.height});
        // Screen y runs down and canvas y runs up, so the top edge has the larger canvas y. Points
        // on the edges count as inside.
        if (canvas.x >= topLeft.x && canvas.x <= bottomRight.x && canvas.y <= topLeft.y &&
            canvas.y >= bottomRight.y) {
            return &*it;
        }
    }
    return nullptr;
}

bool ImmediateGui::pointerDown(Vec2 canvas, int pointer) {
    const GuiButton* on = hit(canvas);
    if (!on) {
        // A press that misses clears what this pointer held before, so its release cannot complete
        // an older press.
        pressed_.erase(pointer);
        return false;
    }
    // Kept by value, because the button list is cleared and rebuilt in every pass while the
    // pointer is held.
    pressed_[pointer] = *on;
    return true;
}

bool ImmediateGui::pointerUp(Vec2 canvas, int pointer) {
    const auto press = pressed_.find(pointer);
    if (press == pressed_.end()) {
        return false;
    }
    const GuiButton* over = hit(canvas);
    // Compared by value, since the button may have been declared anew since the press. A release
    // elsewhere queues no click but is still taken, as the press was.
    if (over && *over == press->second) {
        clicked_.push_back(press->second);
    }
    pressed_.erase(press);
    return true;
}

void ImmediateGui::afterUpdate(World&) {
    // Cleared before the handlers run, so the list holds only what this pass declares.
    buttons_.clear();
    std::erase_if(handlers_, [](const Handle<Component>& h) { return !h; });
    // A handler may add others or destroy itself: walk a copy.
    const auto handlers = handlers_;
    for (const auto& handle : handlers) {
        Component* component = handle.get();
        // A component that is not a GuiHandler gives null here and is skipped.
        auto* handler = dynamic_cast<GuiHandler*>(component);
        if (handler && component->isActiveAndEnabled()) {
            handler->onGui(*this);
        }
    }
    // A click on a button that was not shown again is dropped.
    clicked_.clear();
}

} // namespace engine
