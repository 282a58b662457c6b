/*
 * Forwards the calls on a tween handle to its TweenCore. The handle holds the core weakly: `with`
 * locks it for the length of one call and skips the change if it is gone, and the setters return
 * the handle for chaining. The queries lock it themselves.
 */
#include "platform/tween/Tween.h"

namespace engine {

Tween& Tween::setDelay(float seconds) {
    return with([&](TweenCore& c) { c.setDelay(seconds); });
}

Tween& Tween::setEase(Ease ease) {
    return with([&](TweenCore& c) { c.setEase(ease); });
}

Tween& Tween::setLoops(int loops, LoopType type) {
    return with([&](TweenCore& c) { c.setLoops(loops, type); });
}

Tween& Tween::setRelative(bool relative) {
    return with([&](TweenCore& c) { c.setRelative(relative); });
}

Tween& Tween::setAdditive(bool additive) {
    return with([&](TweenCore& c) { c.setAdditive(additive); });
}

Tween& Tween::setUnscaled(bool unscaled) {
    return with([&](TweenCore& c) { c.setUnscaled(unscaled); });
}

// The core has one slot for each kind of action, so setting it again replaces the earlier action.
Tween& Tween::onStart(Action action) {
    return with([&](TweenCore& c) { c.setAction(TweenCore::When::Start, std::move(action)); });
}

Tween& Tween::onStepComplete(Action action) {
    return with([&](TweenCore& c) { c.setAction(TweenCore::When::StepComplete, std::move(action)); });
}

Tween& Tween::onComplete(Action action) {
    return with([&](TweenCore& c) { c.setAction(TweenCore::When::Complete, std::move(action)); });
}

Tween& Tween::onKill(Action action) {
    return with([&](TweenCore& c) { c.setAction(TweenCore::When::Kill, std::move(action)); });
}

void Tween::complete(bool withActions) {
    with([&](TweenCore& c) { c.complete(withActions); });
}

void Tween::kill(bool completeFirst) {
    with([&](TweenCore& c) { c.kill(completeFirst); });
}

void Tween::pause() {
    with([](TweenCore& c) { c.setPaused(true); });
}

void Tween::play() {
    with([](TweenCore& c) { c.setPaused(false); });
}

void Tween::restart() {
    with([](TweenCore& c) {
        // Does nothing to an ended tween unless it belongs to a sequence, so restart can't revive
        // one that ran on its own.
        c.rewind();
        c.setPaused(false);
    });
}

bool Tween::isActive() const {
    auto core = core_.lock();
    // An ended core can still be held elsewhere, so a successful lock alone doesn't mean the tween
    // is active.
    return core && !core->ended() && core->target().alive();
}

bool Tween::isPlaying() const {
    // The second lock is dereferenced unchecked: it relies on isActive having just found the core.
    return isActive() && !core_.lock()->paused();
}

long long Tween::completedLoops() const {
    auto core = core_.lock();
    return core ? core->completedLoops() : 0;
}

} // namespace engine
