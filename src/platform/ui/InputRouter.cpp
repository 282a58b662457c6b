/*
 * Turns pointer, touch and key input into calls on the handler components of scene objects. A
 * press is raycast, climbs the parents to find who takes the down, the click and the drag, and is
 * kept per pointer id in presses_; later moves and the release work from that record. Fingers keep
 * a per-frame record as well and then take the same pointer path. Keys set bits and move or submit
 * the selection, which a press also changes. endOfFrame belongs after the game has read the
 * frame's input, since it clears the key edges and drops ended touches.
 */
#include "platform/ui/InputRouter.h"

#include "platform/core/Component.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace engine {
namespace {

// Only an active, enabled component counts, so an object whose handler is switched off is passed
// over and taker climbs on to its parents.
template <class H> bool takes(const Object& o) {
    return std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
        return c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr;
    });
}

// The first object from `from` up through its parents with a component
// that takes events of kind H.
template <class H> Object* taker(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
        if (takes<H>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Calls `call` on every enabled component of `o` that takes kind H. The
// components are held weakly: a handler may destroy or disable others.
template <class H, class F> void deliver(Object* o, F&& call) {
    if (!o) {
        return;
    }
    // Collected before the first call, so that a handler which adds or removes components does not
    // disturb the loop over the object's own list.
    std::vector<std::weak_ptr<Component>> found;
    for (const auto& c : o->components()) {
        if (dynamic_cast<H*>(c.get())) {
            found.push_back(c);
        }
    }
    for (const auto& weak : found) {
        auto c = weak.lock();
        // Tested just before the call and not while collecting, so a component that an earlier
        // handler disabled is skipped. The locked pointer keeps the component alive until its
        // handler returns.
        if (c && c->isActiveAndEnabled()) {
            call(*dynamic_cast<H*>(c.get()));
        }
    }
}

// An arrow and its d-pad twin give the same direction. An empty result means the key does not move
// the selection, and keyDown then tries it as a submit key.
std::optional<MoveDirection> direction(Key key) {
    switch (key) {
    case Key::Left:
    case Key::DpadLeft:
        return MoveDirection::Left;
    case Key::Right:
    case Key::DpadRight:
        return MoveDirection::Right;
    case Key::Up:
    case Key::DpadUp:
        return MoveDirection::Up;
    case Key::Down:
    case Key::DpadDown:
        return MoveDirection::Down;
    default:
        return std::nullopt;
    }
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

InputRouter& InputRouter::of(World& world) {
    return world.subsystem<InputRouter>();
}

// ---- Pointers ---------------------------------------------------------------

void InputRouter::pointerDown(Vec2 position, int pointer) {
    // A second down with no up in between ends the old press first, click included, because
    // presses_ has room for one press per pointer id and the old target would otherwise miss its
    // onPointerUp.
    if (presses_.count(pointer)) {
        release(pointer, position, true);
    }
    lastPosition_ = position;
    selectionShown_ = false;
    // The engine's own buttons lie over the whole scene.
    if (ImmediateGui::of(world()).pointerDown(position, pointer)) {
        return;
    }
    const RaycastHit hit = raycast(world(), position);
    // Without an interactable hit the press has no targets, but it still clears the selection and
    // is stored below, so pointerHeld reports it.
    Object* target = hit.interactable ? hit.object : nullptr;
    Press press;
    press.pressPosition = position;
    press.position = position;
    const Selectable* control = target ? target->getComponentInParent<Selectable>() : nullptr;
    // Selected before the handlers run, so that a selection made by a handler is the one that
    // stays.
    setSelected(control && control->isInteractable() ? &control->object() : nullptr);
    if (target) {
        const PointerEvent event{pointer, position, position, {}};
        Object* down = taker<PointerDownHandler>(target);
        Object* click = taker<PointerClickHandler>(target);
        Object* drag = taker<DragHandler>(target);
        // An object that only takes clicks still counts as pressed, and pointerMove compares it
        // with the drag target. For a click-only button inside a dragging list the two differ, so
        // a drag of the list cancels the button's click; if one object takes both click and drag,
        // the click stays possible.
        press.pressed = down ? down : click;
        press.clickTarget = click;
        press.dragTarget = drag;
        deliver<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(event); });
        deliver<DragHandler>(drag, [&](DragHandler& h) { h.onPotentialDrag(event); });
    }
    presses_[pointer] = press;
}

void InputRouter::pointerMove(Vec2 position, int pointer) {
    lastPosition_ = position;
    auto it = presses_.find(pointer);
    if (it == presses_.end()) {
        return;
    }
    // A copy, because the handlers below can lead to releaseAll, which erases the entry; a
    // reference into presses_ would then dangle.
    Press press = it->second;
    const PointerEvent event{pointer, position, press.pressPosition, position - press.position};
    press.position = position;
    // Measured from where the press began, not from the last move, so slow movement adds up. From
    // a press at (100, 100), a move to (106, 100) is 6 units and no drag yet; going on to (106,
    // 108) makes hypot(6, 8) = 10 and starts it. That same move then sends onDrag too.
    if (!press.dragging && press.dragTarget && distance(position, press.pressPosition) >= kDragThreshold) {
        press.dragging = true;
        deliver<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.onBeginDrag(event); });
        if (press.pressed.get() != press.dragTarget.get()) {
            // The drag takes the press over from what it landed on.
            deliver<PointerUpHandler>(press.pressed.get(),
                                      [&](PointerUpHandler& h) { h.onPointerUp(event); });
            press.pressed.reset();
            press.clickable = false;
        }
    }
    if (press.dragging) {
        deliver<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.onDrag(event); });
    }
    // A handler may have ended this press (by taking the focus away).
    if (auto again = presses_.find(pointer); again != presses_.end()) {
        again->second = press;
    }
}

void InputRouter::pointerUp(Vec2 position, int pointer) {
    if (ImmediateGui::of(world()).pointerUp(position, pointer)) {
        lastPosition_ = position;
        return;
    }
    release(pointer, position, true);
}

void InputRouter::release(int pointer, Vec2 position, bool mayClick) {
    lastPosition_ = position;
    auto it = presses_.find(pointer);
    if (it == presses_.end()) {
        return;
    }
    const Press press = it->second;
    // Erased before any handler runs, so a handler that causes another release does not find this
    // press and end it twice. It also lets the loop in releaseAll reach its end.
    presses_.erase(it);
    const PointerEvent event{pointer, position, press.pressPosition, position - press.position};
    deliver<PointerUpHandler>(press.pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(event); });
    if (mayClick && press.clickable && press.clickTarget) {
        // Raycast again, since the pointer may have left the target or something may now cover it.
        // Objects are compared after climbing to the click taker: down on a button's label and up
        // on its icon is still a click on the button.
        const RaycastHit over = raycast(world(), position);
        Object* click = over.interactable ? taker<PointerClickHandler>(over.object) : nullptr;
        if (click && click == press.clickTarget.get()) {
            deliver<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(event); });
        }
    }
    if (press.dragging) {
        deliver<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.onEndDrag(event); });
    }
}

void InputRouter::pointerScroll(Vec2 position, Vec2 notches) {
    lastPosition_ = position;
    const RaycastHit hit = raycast(world(), position);
    if (!hit.interactable) {
        return;
    }
    // The notches travel in the event field that holds the movement for moves and releases.
    // Neither the selection nor a running press is touched.
    const PointerEvent event{kMouse, position, position, notches};
    deliver<ScrollHandler>(taker<ScrollHandler>(hit.object), [&](ScrollHandler& h) { h.onScroll(event); });
}

bool InputRouter::pointerHeld(int pointer) const {
    return presses_.count(pointer) > 0;
}

// ---- Touches ----------------------------------------------------------------

Touch* InputRouter::touch(int finger) {
    // A finger that lifts and lands again within one frame has two records, so ended ones are
    // skipped. The pointer returned goes stale once touches_ grows or shrinks.
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it) {
        if (it->finger == finger && it->phase != TouchPhase::Ended) {
            return &*it;
        }
    }
    return nullptr;
}

void InputRouter::touchDown(int finger, Vec2 position) {
    // Ending a record left open keeps at most one live record per finger, which touch relies on.
    if (Touch* t = touch(finger)) {
        t->phase = TouchPhase::Ended;
    }
    touches_.push_back({finger, position, {}, TouchPhase::Began});
    pointerDown(position, finger);
}

void InputRouter::touchMove(int finger, Vec2 position) {
    if (Touch* t = touch(finger)) {
        // Added up, since several moves can arrive in one frame: from x = 0 to 3 and then to 5
        // gives a delta of 5, not 2.
        t->delta = t->delta + (position - t->position);
        t->position = position;
        // Began holds until endOfFrame, so game code sees a new touch even if it moved within its
        // first frame.
        if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
        }
    }
    pointerMove(position, finger);
}

void InputRouter::touchUp(int finger, Vec2 position) {
    if (Touch* t = touch(finger)) {
        t->delta = t->delta + (position - t->position);
        t->position = position;
        t->phase = TouchPhase::Ended;
    }
    pointerUp(position, finger);
}

// ---- Keys and selection -----------------------------------------------------

void InputRouter::keyDown(Key key) {
    const auto i = index(key);
    // The bound keeps Key::Count and other values outside the bitset out. A key already held is
    // ignored, so a repeated down neither sets wentDown_ again nor moves the selection again.
    if (i >= held_.size() || held_[i]) {
        return;
    }
    held_.set(i);
    wentDown_.set(i);
    if (const auto d = direction(key)) {
        selectionShown_ = true;
        navigate(*d);
    } else if (key == Key::Enter || key == Key::Space || key == Key::ControllerA) {
        selectionShown_ = true;
        submit();
    }
}

void InputRouter::keyUp(Key key) {
    const auto i = index(key);
    if (i >= held_.size() || !held_[i]) {
        return;
    }
    held_.reset(i);
    wentUp_.set(i);
}

void InputRouter::setSelected(Object* object) {
    selected_ = object ? object->handle() : Handle<Object>{};
}

void InputRouter::navigate(MoveDirection d) {
    // A selection that can no longer be used (hidden with its popup, switched
    // off, covered by a popup, gone) counts as none, so the move starts where
    // it can be seen.
    Object* current = selected();
    const Selectable* from = current ? current->getComponent<Selectable>() : nullptr;
    if (from && !(from->isInteractable() && pointerReaches(world(), *current))) {
        from = nullptr;
    }
    Selectable* to = from ? findSelectable(world(), *from, d) : firstSelectable(world());
    // When nothing lies that way the selection stays as it was, even one that was treated as none
    // above.
    if (to) {
        setSelected(&to->object());
    }
}

void InputRouter::submit() {
    // A hidden control takes no submit, nor one a popup has come over: a tap
    // could not reach it either.
    Object* current = selected();
    if (!current || !current->activeInHierarchy() || !ScreenGroup::interactableAt(*current) ||
        !pointerReaches(world(), *current)) {
        return;
    }
    deliver<SubmitHandler>(taker<SubmitHandler>(current), [](SubmitHandler& h) { h.onSubmit(); });
}

// ---- Application and frames -------------------------------------------------

void InputRouter::applicationFocus(bool focused) {
    // Presses and keys end before the world hears of the lost focus, so handlers get their
    // onPointerUp and onEndDrag ahead of the focus and pause calls.
    focused_ = focused;
    if (!focused) {
        releaseAll();
    }
    world().applicationFocus(focused);
    updatePause();
}

void InputRouter::applicationHidden(bool hidden) {
    hidden_ = hidden;
    if (hidden) {
        releaseAll();
    }
    updatePause();
}

void InputRouter::updatePause() {
    // Two causes share one state, and the world is told only when the result flips. Losing focus
    // pauses; being hidden after that changes nothing; being shown again still leaves it paused
    // until focus returns.
    const bool paused = !focused_ || hidden_;
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    world().applicationPause(paused);
}

void InputRouter::releaseAll() {
    // Held keys read as gone up this frame, and bits already set are kept. A keyUp that arrives
    // later finds the key not held and does nothing.
    wentUp_ |= held_;
    held_.reset();
    // Starts from the first entry each time, because release erases it and its handlers may change
    // the map. Both arguments are passed by value, so nothing refers to the erased entry. No click
    // is allowed here.
    while (!presses_.empty()) {
        const auto& [pointer, press] = *presses_.begin();
        release(pointer, press.position, false);
    }
    for (auto& t : touches_) {
        t.phase = TouchPhase::Ended;
    }
}

// Key edges last one frame while held_ carries over. Ended touches go only now, so that the game
// could read them, and the rest start the next frame Stationary with no movement until touchMove
// says otherwise.
void InputRouter::endOfFrame(World&) {
    wentDown_.reset();
    wentUp_.reset();
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
}

} // namespace engine
