#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Navigation.h"

#include <bitset>
#include <map>
#include <vector>

namespace engine {

class Object;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen as game code reads it during a frame.
struct Touch {
    int finger = 0;
    Vec2 position;
    // Movement during this frame.
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
};

// Where the player's input goes. The backend (and tests, the same way)
// feeds it pointer, touch, key and focus events between frames, in canvas
// reference units; each is routed at once:
// - a press on a button of the immediate-mode pass (ImmediateGui) goes to
//   that button and nothing else;
// - a press goes to the topmost raycast target under the pointer (see
//   raycast), and from there up to the first object that takes presses; a
//   release over the same object it went down on is a click; a press that
//   moves further than kDragThreshold becomes a drag of the first object up
//   the chain that takes drags, and no click follows unless that object took
//   the press itself; a turn of the wheel goes, the same way, to the first
//   object up from the one under the pointer that takes the wheel;
// - a press selects the control it lands on (or nothing); arrow keys and the
//   d-pad move the selection (the first move, or one from a control that can
//   no longer be used, selects the first control), Enter, Space and the
//   controller's A submit it; the keys show where the selection is, the
//   pointer hides it again;
// - key states are kept per frame: went down, held, went up;
// - losing focus or being hidden pauses the application, getting both back
//   resumes it.
class InputRouter : public Subsystem {
public:
    // The pointer id of the mouse; fingers have their own ids from 0.
    static constexpr int kMouse = -1;
    // Canvas units a press moves before it is a drag.
    static constexpr float kDragThreshold = 10;

    static InputRouter& of(World& world);

    void pointerDown(Vec2 position, int pointer = kMouse);
    void pointerMove(Vec2 position, int pointer = kMouse);
    void pointerUp(Vec2 position, int pointer = kMouse);
    // A turn of the wheel with the pointer at `position`, in notches (x to
    // the right, y away from the player).
    void pointerScroll(Vec2 position, Vec2 notches);
    // A finger is a pointer that game code can also read as a touch.
    void touchDown(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    void touchUp(int finger, Vec2 position);

    // The fingers of this frame, in the order they went down; a finger that
    // lifted stays, Ended, until the frame is over.
    const std::vector<Touch>& touches() const { return touches_; }
    // The last position of the mouse or a finger.
    Vec2 pointerPosition() const { return lastPosition_; }
    bool pointerHeld(int pointer = kMouse) const;

    void keyDown(Key key);
    void keyUp(Key key);
    bool keyWentDown(Key key) const { return read(wentDown_, key); }
    bool keyHeld(Key key) const { return read(held_, key); }
    bool keyWentUp(Key key) const { return read(wentUp_, key); }

    // The selected control's object, or null.
    Object* selected() const { return selected_.get(); }
    // Whether the selection should be shown: after the arrows, the d-pad or
    // a submit key, and not after the pointer, whose player sees what they
    // tap and would be left with a ring on the last control tapped.
    bool selectionShown() const { return selectionShown_; }
    void setSelected(Object* object);

    // The window's focus and whether it is minimised. Held keys and presses
    // end when focus goes, since their releases will not arrive.
    void applicationFocus(bool focused);
    void applicationHidden(bool hidden);

    void endOfFrame(World& world) override;

private:
    struct Press {
        Handle<Object> pressed;
        Handle<Object> clickTarget;
        Handle<Object> dragTarget;
        bool dragging = false;
        bool clickable = true;
        Vec2 pressPosition;
        Vec2 position;
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static bool read(const std::bitset<kKeyCount>& keys, Key key) {
        return index(key) < keys.size() && keys[index(key)];
    }
    void release(int pointer, Vec2 position, bool mayClick);
    void navigate(MoveDirection direction);
    void submit();
    void releaseAll();
    void updatePause();
    Touch* touch(int finger);

    std::map<int, Press> presses_;
    std::vector<Touch> touches_;
    Vec2 lastPosition_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> wentDown_;
    std::bitset<kKeyCount> wentUp_;
    Handle<Object> selected_;
    bool selectionShown_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    bool paused_ = false;
};

} // namespace engine
