/*
 * Adapts one layout element to the screen's shape and orientation. start makes the switched-on
 * changes once, if the screen is wide enough; update keeps looking for landscape-right, at any
 * screen ratio, until the side shift has been made.
 */
#include "menu/AspectRatioAdjuster.h"

#include "platform/core/Reflect.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace gemsort {

// Against 195 by 90, a 1920 by 1080 screen gives 1.78 / 2.17, about 0.82, and is not wide; 2400 by
// 1080 gives about 1.03 and is. Sizes that cannot be divided give 0, which also counts as not
// wide.
float AspectRatioAdjuster::ratio() const {
    const engine::Vec2 screen = engine::Screen::of(world()).size();
    if (screen.y <= 0 || TargetAspectratio.x <= 0 || TargetAspectratio.y <= 0) {
        return 0;
    }
    return (screen.x / screen.y) / (TargetAspectratio.x / TargetAspectratio.y);
}

bool AspectRatioAdjuster::landscapeRight() const {
    return engine::Screen::of(world()).orientation() == engine::ScreenOrientation::LandscapeRight;
}

void AspectRatioAdjuster::shiftRight() {
    object().rect().anchoredPosition.x -= kRightShift;
    // The shift is relative, so without this flag update would repeat it every frame.
    done = true;
}

void AspectRatioAdjuster::start() {
    if (ratio() <= kWideShare) {
        return;
    }
    engine::Rect& rect = object().rect();
    if (position) {
        rect.anchoredPosition.y = kWidePositionY;
    }
    if (canvas) {
        if (auto* scaler = getComponent<engine::CanvasScaler>()) {
            scaler->setMatchWidthOrHeight(1);
        }
    }
    if (DeltaSize) {
        rect.sizeDelta.x = kWideWidth;
    }
    if (UIudjuster && landscapeRight()) {
        shiftRight();
    }
}

void AspectRatioAdjuster::update() {
    if (UIudjuster && !done && landscapeRight()) {
        shiftRight();
    }
}

void AspectRatioAdjuster::reflect(engine::Reflector& r) {
    r.field("TargetAspectratio", TargetAspectratio);
    r.field("position", position);
    r.field("canvas", canvas);
    r.field("DeltaSize", DeltaSize);
    r.field("UIudjuster", UIudjuster);
}

} // namespace gemsort
