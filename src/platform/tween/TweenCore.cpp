/*
 * Turns a position in seconds, counted from the start of the delay, into loops and eased progress
 * for the concrete tweens. advanceTo begins the tween once the delay is over, which captures its
 * start values, then sends each step through applyLoop to the virtual apply and calls finish after
 * the last loop. Actions run in the middle of this and may end the tween, so ended_ is checked
 * again after them.
 */
#include "platform/tween/TweenCore.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<std::string>& loopTypeNames() {
    static const std::vector<std::string> names{"Restart", "Yoyo"};
    return names;
}

TweenCore::TweenCore(TweenTarget target, float duration)
    : target_(std::move(target)), duration_(duration < 0 ? 0 : duration) {
}

void TweenCore::warn(const std::string& text) const {
    if (log_) {
        log_->line(text);
    }
}

namespace {

// Whether a kind of tween takes a setting; logs when it does not.
bool takes(const TweenCore& tween, bool able, const char* setting) {
    if (!able) {
        tween.warn(std::string("tween: this kind of tween takes no ") + setting + "; ignored");
    }
    return able;
}

} // namespace

void TweenCore::setEase(Ease ease) {
    if (takes(*this, abilities().ease, "easing")) {
        ease_ = ease;
    }
}

void TweenCore::setLoops(int loops, LoopType type) {
    // Any negative count becomes -1, endless; 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ =
        type == LoopType::Yoyo && !takes(*this, abilities().yoyo, "yoyo loops") ? LoopType::Restart : type;
}

void TweenCore::setRelative(bool relative) {
    // Switching the mode off is accepted from every kind of tween; only switching it on needs the
    // ability.
    if (!relative || takes(*this, abilities().relative, "relative mode")) {
        relative_ = relative;
    }
}

void TweenCore::setAdditive(bool additive) {
    if (!additive || takes(*this, abilities().additive, "additive mode")) {
        additive_ = additive;
    }
}

double TweenCore::totalDuration() const {
    // A delay of 0.5 and three loops of 2 s make 6.5; an endless tween counts one loop.
    return delay_ + static_cast<double>(duration_) * (loops_ < 0 ? 1 : loops_);
}

void TweenCore::setAction(When when, Action action) {
    if (!actions_) {
        actions_ = std::make_unique<std::array<Action, 4>>();
    }
    (*actions_)[static_cast<std::size_t>(when)] = std::move(action);
}

void TweenCore::run(When when) const {
    if (actions_) {
        run((*actions_)[static_cast<std::size_t>(when)]);
    }
}

void TweenCore::run(const Action& action) const {
    if (silent_ || !action) {
        return;
    }
    // A copy, so that the action may replace or clear its own slot.
    Action copy = action;
    copy();
}

void TweenCore::begin() {
    // Set before the start action, so that an action completing the tween doesn't make finish
    // begin it again.
    started_ = true;
    capture();
    run(When::Start);
}

void TweenCore::applyLoop(long long loop, double local) {
    // Odd loops run backward: 0.5 s into loop 1 of a 2 s yoyo, the loop time is 1.5.
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    loopTime_ = backward ? duration_ - local : local;
    // Without a duration there is nothing to divide by, so progress counts as complete.
    const double progress = duration_ > 0 ? loopTime_ / duration_ : 1;
    apply(evaluateEase(ease_, static_cast<float>(progress)));
}

void TweenCore::advanceTo(double position) {
    position_ = position;
    if (!started_) {
        if (position + kSlack < delay_) {
            return;
        }
        begin();
        if (ended_) {
            return;
        }
    }
    const double t = position - delay_;
    // Within the current loop, short of its end: the step of nearly every
    // frame.
    const double local = t - static_cast<double>(loopsDone_) * duration_;
    if (local + kSlack < duration_) {
        applyLoop(loopsDone_, std::max(local, 0.0));
        return;
    }
    // A zero duration finishes at once, even when endless, which also keeps the division below
    // from dividing by zero.
    if (duration_ <= 0 || (loops_ >= 0 && t + kSlack >= static_cast<double>(duration_) * loops_)) {
        finish();
        return;
    }
    // With endless loops of 2 s and none done, t = 5 gives 2: loops 0 and 1 are closed one by one,
    // then loop 2 is shown at 1 s.
    const auto reached = static_cast<long long>(std::floor((t + kSlack) / duration_));
    while (loopsDone_ < reached) {
        // Shows the end of each loop passed over, so its step action finds the end values and a
        // sequence plays its remaining items before rewinding.
        applyLoop(loopsDone_, duration_);
        ++loopsDone_;
        run(When::StepComplete);
        if (ended_) {
            return;
        }
    }
    // The slack can count a loop as reached slightly early, leaving a tiny negative time to clamp.
    applyLoop(loopsDone_,
              std::clamp(t - static_cast<double>(loopsDone_) * duration_, 0.0, double(duration_)));
}

void TweenCore::finish() {
    // Ended first, so that actions completing or killing this tween again
    // find nothing left to do.
    ended_ = true;
    // Completed during its delay, the tween still has to capture its start values before anything
    // is applied.
    if (!started_) {
        begin();
    }
    // The last loop's direction decides the final value: two yoyo loops end back at the start. An
    // endless tween ends with its current loop.
    applyLoop(loops_ < 0 ? loopsDone_ : loops_ - 1, duration_);
    // Runs once here, however many loops the jump to the end skipped.
    run(When::StepComplete);
    run(When::Complete);
    run(When::Kill);
}

void TweenCore::complete(bool withActions) {
    if (ended_) {
        return;
    }
    if (!withActions) {
        silence();
    }
    finish();
}

void TweenCore::kill(bool completeFirst) {
    if (ended_) {
        return;
    }
    if (completeFirst) {
        finish();
        return;
    }
    ended_ = true;
    run(When::Kill);
}

void TweenCore::rewind() {
    // Only a sequence may bring an ended tween back, since its items play again in each loop.
    if (ended_ && !sequenced_) {
        return;
    }
    // A tween that never began has captured no start values to put back.
    if (started_) {
        applyLoop(0, 0);
    }
    ended_ = false;
    // Makes the next advance wait out the delay, capture again and run the start action again.
    started_ = false;
    position_ = 0;
    loopsDone_ = 0;
}

} // namespace engine
