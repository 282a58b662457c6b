#pragma once

#include "platform/tween/TweenCore.h"

#include <memory>

namespace engine {

template <class T> class ValueTween;

// A handle to a running tween, returned by every tween factory. Settings
// chain (`moveLocal(o, p, 1).setEase(Ease::InOutSine).onComplete(f)`); once
// the tween has ended, or for an empty handle, every call does nothing and
// the queries read false.
class Tween {
public:
    using Action = TweenCore::Action;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // `loops` plays in all (-1: without end), each restarting or reversing.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setRelative(bool relative = true);
    Tween& setAdditive(bool additive = true);
    // Runs on real time, ignoring the time scale (or back on game time).
    Tween& setUnscaled(bool unscaled = true);
    // Starts from `value` instead of the property's value at the start; for
    // value tweens of type T only (anything else logs and is ignored).
    // Defined in ValueTween.h.
    template <class T> Tween& setFrom(const T& value);

    // Actions: at the start (after the delay, on the first update), at the
    // end of each loop, at completion, and when the tween ends (completed or
    // killed). They read the state they need when they run.
    Tween& onStart(Action action);
    Tween& onStepComplete(Action action);
    Tween& onComplete(Action action);
    Tween& onKill(Action action);

    // Jumps to the end, with or without the actions.
    void complete(bool withActions = true);
    // Ends the tween where it is (kill action only), or completes it first.
    void kill(bool completeFirst = false);
    void pause();
    void play();
    // Back to the start values and the start of the delay, playing.
    void restart();

    // Not yet ended: neither completed nor killed, and its target lives.
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;
    // Loops finished so far.
    long long completedLoops() const;

    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

private:
    // Applies `change` to the core while the tween lives; chains.
    template <class F> Tween& with(F&& change) {
        if (auto core = core_.lock()) {
            change(*core);
        }
        return *this;
    }

    std::weak_ptr<TweenCore> core_;
};

} // namespace engine
