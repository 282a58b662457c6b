/*
 * Moves a scroll view in two ways: an eased step that update() advances while animate is set, and
 * a tween that _snapToHorizontal() starts and leaves to the tween system. Both write the same
 * horizontal position, so starting a step or a drag kills the view's tweens. start() wires the
 * arrows, restores the map's stored position and may place the language list. From then on arrow
 * clicks set the step's target, while fixedUpdate() looks at the selected button and scrolls to it
 * when it is out of sight.
 */
#include "menu/ScrollPositionFinder.h"

#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace gemsort {
namespace {

// Corners 0 and 2 are diagonal opposites, so their average is the centre: (10, 20) and (30, 60)
// give (20, 40).
engine::Vec2 middle(const engine::Object& object) {
    const auto c = object.worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

// A view with no viewport assigned is measured by its own object's rectangle instead.
const engine::Object* viewportOf(const engine::ScrollView& view) {
    return view.viewport ? view.viewport.get() : &view.object();
}

} // namespace

ScrollPositionFinder* ScrollPositionFinder::ofMap(const engine::World& world) {
    const engine::Object* scroller = world.findWithTag(Tags::kMapscroll);
    return scroller ? scroller->getComponent<ScrollPositionFinder>() : nullptr;
}

void ScrollPositionFinder::start() {
    // The listeners hold a handle rather than `this`, so a click that comes after this component
    // is gone finds null and does nothing.
    const engine::Handle<ScrollPositionFinder> self(this);
    if (engine::Button* next = NextButton.get()) {
        next->onClick.addListener([self] {
            if (ScrollPositionFinder* finder = self.get()) {
                finder->NextButtonClicked();
            }
        });
    }
    if (engine::Button* previous = PreviousButton.get()) {
        previous->onClick.addListener([self] {
            if (ScrollPositionFinder* finder = self.get()) {
                finder->PreviousButtonClicked();
            }
        });
    }
    if (MapScrolls) {
        GetSavedP0sition();
    }
    if (engine::Object* highlight = Selected.get()) {
        world().destroy(highlight);
    }
    // Comes last because the immediate placement also disables this component. The list needs at
    // least two children, as child 1 is the one placed.
    if (LanguagePosition) {
        if (engine::Object* list = LanguageScroll.get(); list && list->child(1)) {
            _snapToVertical(*list->child(1), true);
        }
    }
}

float ScrollPositionFinder::position() const {
    const engine::ScrollView* view = ScrollRectObject.get();
    return view ? view->horizontalNormalizedPosition() : 0.0f;
}

void ScrollPositionFinder::GetSavedP0sition() {
    engine::ScrollView* view = ScrollRectObject.get();
    // With a stored value the method ends here, without writing the store again. Without one, the
    // view's present position becomes the first stored value.
    if (PrefKeys::MapScrollPos.isPresent(services().prefs)) {
        SavedPosition = PrefKeys::MapScrollPos.get(services().prefs);
        if (view) {
            view->setHorizontalNormalizedPosition(SavedPosition);
        }
        return;
    }
    rememberPosition();
}

// Without a view position() gives 0, and that is what gets stored.
void ScrollPositionFinder::rememberPosition() {
    SavedPosition = position();
    PrefKeys::MapScrollPos.set(services().prefs, SavedPosition);
}

// The step is measured from where the view is now, not from the last target. With ScrollValue 0.2,
// a click at 0.2 aims at 0.4, and a second click at 0.3 aims at 0.5. The target may pass 1, which
// update() copes with.
void ScrollPositionFinder::NextButtonClicked() {
    if (position() < 1.0f) {
        step(position() + ScrollValue);
    }
}

void ScrollPositionFinder::PreviousButtonClicked() {
    if (position() > 0.0f) {
        step(position() - ScrollValue);
    }
}

void ScrollPositionFinder::step(float target) {
    tempScrollvalue = target;
    animate = true;
    // -1 lies outside the 0 to 1 range, so the first frame of a step is not taken for a stalled
    // one.
    lastStepPosition_ = -1;
    if (engine::ScrollView* view = ScrollRectObject.get()) {
        // A snap still running would go on writing its own position and pull against the step.
        engine::killTweens(*view);
    }
}

// Stops both movers, the step and a snap's tween, since either would drag the view away from the
// player's hand.
void ScrollPositionFinder::OnDragg() {
    animate = false;
    if (engine::ScrollView* view = ScrollRectObject.get()) {
        engine::killTweens(*view);
    }
}

// The step eases in by a share of what is left each frame. It ends at its
// target, or where the view stops short of one past the map's ends.
void ScrollPositionFinder::update() {
    // One request gives one scroll: the flag is cleared even when there is no object to scroll to.
    if (testing) {
        if (engine::Object* target = ObjectSelected.get()) {
            _snapToHorizontal(*target);
        }
        testing = false;
    }
    engine::ScrollView* view = ScrollRectObject.get();
    if (!animate || !view) {
        return;
    }
    // The cap at 1 keeps a frame from overshooting. With a fixed step of 0.02 s, k is 0.04, so a
    // step from 0.2 to 0.4 first moves to 0.208.
    const float k = std::min(1.0f, 2 * world().time().fixedDeltaTime);
    const float p = position();
    const float target = tempScrollvalue;
    view->setHorizontalNormalizedPosition(p + (target - p) * k);
    // Read back rather than assumed, because the view may hold at an end instead of taking the
    // value it was given.
    const float now = position();
    // The side the frame started from decides which way counts as arriving; starting exactly on
    // the target also counts.
    const bool reached = p < target ? now >= target : now <= target;
    if (reached || std::abs(target - now) <= kStepDone) {
        // The easing only closes in on the target, so the last small gap is set outright.
        view->setHorizontalNormalizedPosition(target);
        animate = false;
    } else if (now == lastStepPosition_) {
        // No movement since the last frame means the view is held at an end. With a target of 1.15
        // and a view that stops at 1, the first frame at 1 records it and the next one ends the
        // step.
        animate = false;
    }
    lastStepPosition_ = now;
}

void ScrollPositionFinder::_snapToHorizontal(engine::Object& target) {
    engine::ScrollView* view = ScrollRectObject.get();
    const engine::Object* content = view ? view->content.get() : nullptr;
    if (!content) {
        return;
    }
    const auto port = viewportOf(*view)->worldCorners();
    const auto inner = content->worldCorners();
    // The content's width beyond the viewport, in world units: the distance the content travels
    // between positions 0 and 1. With nothing hidden there is nowhere to scroll, and the division
    // below would have no valid divisor.
    const float hidden = (inner[2].x - inner[0].x) - (port[2].x - port[0].x);
    if (hidden <= 0) {
        return;
    }
    // Positive when the target is left of the view's middle, which lowers the position. With 2000
    // hidden and a target 500 to the right, shift is -500 and a position of 0.4 becomes 0.65.
    const float shift = (port[0].x + port[2].x) * 0.5f - middle(target).x;
    const float to = std::clamp(position() - shift / hidden, 0.0f, 1.0f);
    // fixedUpdate() can ask again on each tick while the button is out of sight, so the previous
    // tween goes first and two never compete.
    engine::killTweens(*view);
    // The tween runs on after this call, so its callbacks hold a handle and check it in case the
    // view has gone.
    const engine::Handle<engine::ScrollView> scrolled(view);
    engine::tweenFloat(
        world(), engine::TweenTarget::of(*view),
        [scrolled] { return scrolled ? scrolled->horizontalNormalizedPosition() : 0.0f; },
        [scrolled](float value) {
            if (engine::ScrollView* v = scrolled.get()) {
                v->setHorizontalNormalizedPosition(value);
            }
        },
        to, kSnapSeconds);
}

void ScrollPositionFinder::_snapToVertical(engine::Object& target, bool Snap) {
    engine::ScrollView* view = ScrollRectObject.get();
    engine::Object* content = view ? view->content.get() : nullptr;
    if (!content) {
        return;
    }
    // The corners are in world units but anchoredPosition is in the parent's units, hence the
    // division by the parent's scale.
    const float scale = content->parent() ? content->parent()->worldScale().y : 1.0f;
    // With the view at y 500, the target's middle at 300 and scale 1, shift is 150: the content
    // rises and the target ends at 450, kListOffset below the view.
    const float shift = (view->object().worldPosition().y - middle(target).y - kListOffset) / scale;
    const engine::Vec2 to{content->rect().anchoredPosition.x, content->rect().anchoredPosition.y + shift};
    if (Snap) {
        content->rect().anchoredPosition = to;
        setEnabled(false);
        return;
    }
    engine::moveAnchored(*content, to, kSnapSeconds);
}

// The visible area is the viewport cut to the canvas: a viewport from -100 to 900 on a canvas 800
// wide counts from 0 to 800. Without a view the object's own corners stand in for the viewport, so
// only the canvas limits it. A corner exactly on an edge counts as inside.
bool ScrollPositionFinder::fullyVisible(const engine::Object& object) const {
    const engine::ScrollView* view = ScrollRectObject.get();
    const auto port = view ? viewportOf(*view)->worldCorners() : object.worldCorners();
    const engine::Vec2 canvas = world().canvasSize();
    const float left = std::max(0.0f, std::min(port[0].x, port[2].x));
    const float right = std::min(canvas.x, std::max(port[0].x, port[2].x));
    const float bottom = std::max(0.0f, std::min(port[0].y, port[2].y));
    const float top = std::min(canvas.y, std::max(port[0].y, port[2].y));
    const auto corners = object.worldCorners();
    return std::all_of(corners.begin(), corners.end(), [&](engine::Vec2 c) {
        return c.x >= left && c.x <= right && c.y >= bottom && c.y <= top;
    });
}

// The map follows the keyboard's and the controller's selection while its
// screen is up: a button the arrows reach out of sight is brought in.
engine::Object* ScrollPositionFinder::selectionToFollow() const {
    const engine::Object* parent = object().parent();
    const auto* group = parent ? parent->getComponent<engine::ScreenGroup>() : nullptr;
    const engine::ScrollView* view = ScrollRectObject.get();
    const engine::Object* content = view ? view->content.get() : nullptr;
    // The map follows only when its parent group is fully opaque, not during a fade, and only
    // while a single scene is loaded.
    if (!MapScrolls || !group || group->alpha != 1 || !content || world().loadedSceneCount() != 1) {
        return nullptr;
    }
    engine::Object* selected = engine::InputRouter::of(world()).selected();
    // The selection must lie inside the content and not be the content itself. Returning null once
    // it is fully visible is what ends the repeated snaps from fixedUpdate().
    if (!selected || selected == content || !content->isAncestorOf(*selected) || fullyVisible(*selected)) {
        return nullptr;
    }
    const engine::Object* highlight = Selected.get();
    const engine::Object* marked = highlight ? highlight->parent() : nullptr;
    // No scroll when the highlight's parent has a name containing the selected object's name.
    if (marked && marked->name().find(selected->name()) != std::string::npos) {
        return nullptr;
    }
    return selected;
}

void ScrollPositionFinder::fixedUpdate() {
    if (engine::Object* selected = selectionToFollow()) {
        _snapToHorizontal(*selected);
    }
}

// The strings are separate from the C++ names: renaming a member does not change them, and
// whatever looks up a field or operation by name depends on their exact spelling.
void ScrollPositionFinder::reflect(engine::Reflector& r) {
    r.field("ScrollRectObject", ScrollRectObject);
    r.field("ObjectSelected", ObjectSelected);
    r.field("testing", testing);
    r.field("NextButton", NextButton);
    r.field("PreviousButton", PreviousButton);
    r.field("ScrollValue", ScrollValue);
    r.field("MapScrolls", MapScrolls);
    r.field("LanguageScroll", LanguageScroll);
    r.field("LanguagePosition", LanguagePosition);
    r.field("Selected", Selected);
    r.field("tempScrollvalue", tempScrollvalue);
    r.field("animate", animate);
    r.field("SavedPosition", SavedPosition);
    r.operation("GetSavedP0sition", &ScrollPositionFinder::GetSavedP0sition);
    r.operation("rememberPosition", &ScrollPositionFinder::rememberPosition);
    r.operation("NextButtonClicked", &ScrollPositionFinder::NextButtonClicked);
    r.operation("PreviousButtonClicked", &ScrollPositionFinder::PreviousButtonClicked);
    r.operation("OnDragg", &ScrollPositionFinder::OnDragg);
    r.operation("endDragg", &ScrollPositionFinder::endDragg);
}

} // namespace gemsort
