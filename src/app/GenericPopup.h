#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>

namespace engine {
class Button;
class ScreenGroup;
} // namespace engine

namespace gemsort {

// A popup screen group: the rating prompt, the menu's quit and reset
// confirmations and the gallery's timed unlock notice. It opens over a
// hidden main screen or on its own with a timed close, and closes silently
// or with one of the rating prompt's two analytics events.
class GenericPopup : public engine::Behaviour<GenericPopup> {
public:
    static constexpr const char* kTypeName = "GenericPopup";

    // The levels after whose solving the player is asked to rate the game,
    // in the order they are tried.
    static constexpr std::array<int, 3> kRatingMilestones{15, 45, 60};

    // Seconds an auto-closing popup stays open.
    float Timer = 0;
    // The popup's own group, taken from its object on every open and close.
    engine::Handle<engine::ScreenGroup> Popup;
    // The auto-close countdown runs.
    bool animate = false;
    // Seconds left in the countdown.
    float tempT = 0;
    engine::Handle<engine::Button> StartButton;
    engine::Handle<engine::Button> ButtonToSet;
    // The screen behind, hidden while a popup without auto-close is open.
    engine::Handle<engine::ScreenGroup> MainCanvas;

    // Shows the popup: over a hidden main screen, or on its own for Timer
    // seconds.
    void OpenPopup(bool autoclose);
    // Hides it and logs the decline; also the end of an auto-close.
    void ClosePopup();
    // Hides it, remembers that the player accepted to rate, logs the accept.
    void ClosePopUpYES();
    // Hides it without a word and gives the main screen back.
    void ClosePopupWithout();
    // Opens the rating prompt for the earliest milestone solved and not yet
    // asked about, unless the player has accepted already.
    void CheckRange();

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    // Takes the object's own group into Popup; null, logged, without one.
    engine::ScreenGroup* ownGroup();
    void show();
    void hide();
};

} // namespace gemsort
