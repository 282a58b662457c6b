/*
 * Sizes a bar by the share of moves left. start() records the full height that later targets are
 * computed from, and Animate() runs when called or after `calculate` is set.
 */
#include "puzzle/MovesLeftAnimation.h"

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/ValueTween.h"

namespace gemsort {

void MovesLeftAnimation::start() {
    if (engine::Object* bar = Liquid.get()) {
        StartHeight = bar->size().y;
    }
}

void MovesLeftAnimation::update() {
    if (calculate) {
        Animate();
        // Cleared after the run, so one request gives one animation.
        calculate = false;
    }
}

void MovesLeftAnimation::Animate() {
    engine::Object* bar = Liquid.get();
    if (TotalMoves == 0 || !bar) {
        return;
    }
    // Scales the starting height, not the current one, so repeated calls do not compound: height
    // 200 with 5 of 20 moves left gives 50.
    NewHeight = {bar->size().x, StartHeight * (MovesLeft / TotalMoves * 100) / 100};
    engine::tweenVec2(
        engine::TweenTarget::of(*bar), [bar] { return bar->size(); },
        [bar](const engine::Vec2& v) { bar->setSize(v); }, NewHeight, 1.0f);
    animateStart = true;
}

void MovesLeftAnimation::reflect(engine::Reflector& r) {
    r.field("Liquid", Liquid);
    r.field("TotalMoves", TotalMoves);
    r.field("MovesLeft", MovesLeft);
    r.field("StartHeight", StartHeight);
    r.field("calculate", calculate);
    r.field("animateStart", animateStart);
    r.field("NewHeight", NewHeight);
    r.operation("Animate", &MovesLeftAnimation::Animate);
}

} // namespace gemsort
