#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ImmediateGui.h"

#include <vector>

namespace engine {
class ScrollView;
class Text;
} // namespace engine

namespace gemsort {

// The developers' tuning panel: it sets the frame rate the game runs at,
// shows and sets a scroll list's deceleration from a slider, and offers a
// "Change" button that shows the next of a few objects in turn (alternative
// looks to compare on the device).
class SFXManager : public engine::Behaviour<SFXManager>, public engine::GuiHandler {
public:
    static constexpr const char* kTypeName = "SFXManager";

    // The frame rate set when the panel is made.
    static constexpr int kFrameRate = 60;
    // The "Change" button: its top-left corner as shares of the screen's
    // width and height, and its size in pixels.
    static constexpr float kButtonLeft = 0.45f;
    static constexpr float kButtonTop = 0.1f;
    static constexpr float kButtonWidth = 100;
    static constexpr float kButtonHeight = 50;

    // The objects the button steps through, one shown at a time.
    std::vector<engine::Handle<engine::Object>> Scroller;
    // The index of the shown object.
    int Selected = 0;
    engine::Handle<engine::Text> valueBox;
    engine::Handle<engine::ScrollView> ScrollToControl;

    // Shows `value` and makes it the scroll list's deceleration rate.
    void TextBoxUpdate(float value);

    void onGui(engine::ImmediateGui& gui) override;

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;

private:
    // Hides the shown object and shows the next, from the first after the last.
    void showNext();
};

} // namespace gemsort
