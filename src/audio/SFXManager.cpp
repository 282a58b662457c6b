/*
 * Steps through a list of objects and mirrors a number into a text box and a scroll list. On awake
 * it joins the immediate GUI, whose onGui call draws the button; a press there moves Selected on.
 * TextBoxUpdate is a separate path, offered by name through reflect. Both paths pass over handles
 * that no longer lead to an object.
 */
#include "audio/SFXManager.h"

#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <array>
#include <charconv>

namespace gemsort {
namespace {

void setActive(const std::vector<engine::Handle<engine::Object>>& objects, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(objects.size())) {
        return;
    }
    if (engine::Object* object = objects[static_cast<std::size_t>(index)].get()) {
        object->setActive(active);
    }
}

} // namespace

void SFXManager::awake() {
    world().time().targetFrameRate = kFrameRate;
    engine::ImmediateGui::of(world()).add(*this);
}

void SFXManager::TextBoxUpdate(float value) {
    if (engine::Text* box = valueBox.get()) {
        // The longest fixed form of a finite float fits in 64 characters, so the result is not
        // checked; 0.135 is written as "0.135".
        std::array<char, 64> digits{};
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
        box->text.assign(digits.data(), written.ptr);
    }
    if (engine::ScrollView* list = ScrollToControl.get()) {
        list->decelerationRate = value;
    }
}

void SFXManager::onGui(engine::ImmediateGui& gui) {
    if (Scroller.empty()) {
        return;
    }
    const engine::Vec2 screen = engine::Screen::of(world()).size();
    const engine::ScreenRect place{screen.x * kButtonLeft, screen.y * kButtonTop, kButtonWidth,
                                   kButtonHeight};
    if (gui.button(place, "Change")) {
        showNext();
    }
}

void SFXManager::showNext() {
    setActive(Scroller, Selected, false);
    const int last = static_cast<int>(Scroller.size()) - 1;
    // An index outside the list goes back to 0: with three objects, 0, 1, 2 lead to 1, 2, 0, and 7
    // leads to 0.
    Selected = Selected >= 0 && Selected < last ? Selected + 1 : 0;
    setActive(Scroller, Selected, true);
}

void SFXManager::reflect(engine::Reflector& r) {
    r.field("Scroller", Scroller);
    r.field("Selected", Selected);
    r.field("valueBox", valueBox);
    r.field("ScrollToControl", ScrollToControl);
    r.operation("TextBoxUpdate", &SFXManager::TextBoxUpdate);
}

} // namespace gemsort
