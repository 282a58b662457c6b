#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class ScrollView;
class World;
} // namespace engine

namespace gemsort {

// Moves the village map's scroll view for the player: it comes back where
// the player last tapped a level, steps left and right from the two arrows,
// scrolls to a button the map asks for (a village's last level as it is
// solved) and to the button the keyboard or controller selects. Positions
// are the view's horizontal normalised position, 0 the west end, 1 the east.
// With MapScrolls off the same component places a vertical list once (the
// language list).
class ScrollPositionFinder : public engine::Behaviour<ScrollPositionFinder> {
public:
    static constexpr const char* kTypeName = "ScrollPositionFinder";

    // Seconds a scroll to a button takes.
    static constexpr float kSnapSeconds = 0.5f;
    // How far above the list's second entry the vertical placement leaves it.
    static constexpr float kListOffset = 50;
    // A step ends once the position is this close to its target.
    static constexpr float kStepDone = 1e-4f;

    engine::Handle<engine::ScrollView> ScrollRectObject;
    // Request: scroll to ObjectSelected on the next frame.
    engine::Handle<engine::Object> ObjectSelected;
    bool testing = false;
    engine::Handle<engine::Button> NextButton;
    engine::Handle<engine::Button> PreviousButton;
    // Size of one arrow step, in normalised position.
    float ScrollValue = 0;
    // This scroller is the map: saved position, selection following.
    bool MapScrolls = true;
    engine::Handle<engine::Object> LanguageScroll;
    bool LanguagePosition = false;
    // A highlight object the scene may hold; it is let go at start.
    engine::Handle<engine::Object> Selected;
    // The step's target, and whether a step is running.
    float tempScrollvalue = 0;
    bool animate = false;
    // The last position read or stored.
    float SavedPosition = 0;

    // The map's scroller, on the object tagged as the map's scroll; null when
    // the scene has none.
    static ScrollPositionFinder* ofMap(const engine::World& world);

    // Back to the stored position, or stores the current one when there is none.
    void GetSavedP0sition();
    // Stores the current position.
    void rememberPosition();
    void NextButtonClicked();
    void PreviousButtonClicked();
    // Scrolls so that `target` stands in the middle of the view, as near as
    // the map's ends allow.
    void _snapToHorizontal(engine::Object& target);
    // Moves the list so that `target` stands just below the view's middle;
    // at once (and this scroller is done) with `Snap`, else over 0.5 s.
    void _snapToVertical(engine::Object& target, bool Snap);
    // The player took the map by hand: a running step stops.
    void OnDragg();
    // The end of a drag; the highlight it would move is let go at start.
    void endDragg() {}

    // The view's horizontal position, 0 without a view.
    float position() const;
    // Whether all four corners of `object` lie inside the view and on the screen.
    bool fullyVisible(const engine::Object& object) const;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void step(float target);
    // The selected object to bring into sight, if the map should follow it now.
    engine::Object* selectionToFollow() const;
    // The step's last position, to see a target beyond the ends never reached.
    float lastStepPosition_ = -1;
};

} // namespace gemsort
