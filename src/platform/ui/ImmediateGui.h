#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ImmediateGui;

// A rectangle of the screen in pixels, from its top-left corner (y down).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// A button of one pass, as the drawing side shows it.
struct GuiButton {
    ScreenRect rect;
    std::string label;

    // A button is known from one pass to the next by where it is and what it says.
    bool operator==(const GuiButton&) const = default;
};

// A component with controls of its own that are not scene objects
// (developer buttons): it says what to show in every pass.
class GuiHandler {
public:
    virtual ~GuiHandler() = default;
    virtual void onGui(ImmediateGui& gui) = 0;
};

// Controls declared anew every frame rather than kept in the scene: once a
// frame, after the components' frame steps, each added handler that is
// active and enabled runs its onGui, and what it declares is drawn on top of
// the scene until the next pass. The input router hands presses to these
// buttons before the scene sees them.
class ImmediateGui : public Subsystem {
public:
    static ImmediateGui& of(World& world) { return world.subsystem<ImmediateGui>(); }

    // Runs `handler` (a component that is also a GuiHandler) in every pass
    // while it is active and enabled; adding it again changes nothing.
    void add(Component& handler);

    // Shows a button in this pass; true in the pass after a press and a
    // release inside it, once.
    bool button(ScreenRect rect, std::string_view label);

    // The buttons of the last pass.
    const std::vector<GuiButton>& buttons() const { return buttons_; }

    // A press or release of `pointer` at a point in canvas units; true when a
    // button of the last pass takes it.
    bool pointerDown(Vec2 canvas, int pointer);
    bool pointerUp(Vec2 canvas, int pointer);

    void afterUpdate(World& world) override;

private:
    const GuiButton* hit(Vec2 canvas) const;

    std::vector<Handle<Component>> handlers_;
    std::vector<GuiButton> buttons_;
    // The button each held pointer went down on, and the buttons clicked
    // since the last pass.
    std::map<int, GuiButton> pressed_;
    std::vector<GuiButton> clicked_;
};

} // namespace engine
