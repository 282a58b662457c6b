#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;

// How a looping tween begins each repetition: from the start again, or
// running back the way the previous one came.
enum class LoopType { Restart, Yoyo };

const std::vector<std::string>& loopTypeNames();

// The timeline every tween shares: delay, duration, easing, loops, actions,
// and completion and kill. Kinds of tween supply only how they read their
// start values and how they show an eased progress. Code holds tweens
// through the Tween handle; the manager (or a sequence) owns the core.
class TweenCore {
public:
    using Action = std::function<void()>;
    // Time within which a tween counts as having reached a point, so that
    // float frame times summed to a round duration end on the right frame.
    static constexpr double kSlack = 1e-5;

    explicit TweenCore(TweenTarget target, float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, normally made right after creation.
    const TweenTarget& target() const { return target_; }
    float duration() const { return duration_; }
    void setDelay(float seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    void setEase(Ease ease);
    // -1 loops without end; a count below 1 otherwise plays once.
    void setLoops(int loops, LoopType type);
    int loops() const { return loops_; }
    void setUnscaled(bool unscaled) { unscaled_ = unscaled; }
    bool unscaled() const { return unscaled_; }
    // Relative: the end value is added to the start value. Additive: the
    // tween adds its change to whatever the property holds, so it combines
    // with other tweens of the same property. Kinds that cannot log and
    // ignore the setting.
    void setRelative(bool relative);
    void setAdditive(bool additive);
    // The moments a tween runs actions at.
    enum class When { Start, StepComplete, Complete, Kill };
    void setAction(When when, Action action);

    // Moves the timeline forward by `seconds`, or to `position` seconds
    // since creation, running the actions it crosses.
    void advance(double seconds) { advanceTo(position_ + seconds); }
    void advanceTo(double position);
    // Jumps to the end (start actions first if it had not started), running
    // the step-complete, complete and kill actions unless told not to.
    void complete(bool withActions);
    // Ends the tween where it is, running its kill action, or completes it
    // first.
    void kill(bool completeFirst);
    // Ends the tween without any action: its target is gone.
    void drop() { ended_ = true; }
    // Back to the start value and the start of the delay; the start action
    // runs again. A sequence rewinds its tweens even once they have ended.
    void rewind();
    void setPaused(bool paused) { paused_ = paused; }

    bool ended() const { return ended_; }
    bool started() const { return started_; }
    bool paused() const { return paused_; }
    long long completedLoops() const { return loopsDone_; }
    // Delay plus every loop; a sequence places its tweens with it.
    double totalDuration() const;

    // Owned by a sequence rather than the manager.
    bool sequenced() const { return sequenced_; }
    void setSequenced() { sequenced_ = true; }

    // Where the tween's complaints about its settings go: its world's log,
    // given by the manager that takes it.
    void setLog(Log* log) { log_ = log; }
    // One line to that log (none before the manager takes the tween).
    void warn(const std::string& text) const;

    // Silences every action from now on; a sequence completed without its
    // actions silences its tweens too.
    virtual void silence() { silent_ = true; }

    // Layered tweens add offsets to their property rather than set it. The
    // manager lifts their offsets off before a frame's other tweens run and
    // steps them after, so they ride on whatever sets the property; a lifted
    // tween that is not stepped again puts its offset back when settled.
    bool layered() const { return additive_ || alwaysLayered_; }
    virtual void lift() {}
    virtual void settle() {}

protected:
    // The settings a kind of tween has a use for.
    struct Abilities {
        bool relative = false;
        bool additive = false;
        bool yoyo = true;
        bool ease = true;
    };
    virtual Abilities abilities() const { return {}; }
    // Reads the start values; called once the delay is over.
    virtual void capture() = 0;
    // Shows the eased progress (0 the start values, exactly 1 the end ones).
    virtual void apply(float eased) = 0;
    bool relative() const { return relative_; }
    bool additive() const { return additive_; }
    // Seconds into the current loop, as apply() shows it (yoyo included).
    double loopTime() const { return loopTime_; }
    void setDuration(double seconds) { duration_ = static_cast<float>(seconds); }
    // For kinds that only ever add offsets.
    void setAlwaysLayered() { alwaysLayered_ = true; }
    // Runs an action unless silenced.
    void run(const Action& action) const;
    void run(When when) const;

private:
    void begin();
    void finish();
    void applyLoop(long long loop, double local);

    // What each frame's step reads comes first, so it shares cache lines.
    TweenTarget target_;
    double position_ = 0;
    double loopTime_ = 0;
    long long loopsDone_ = 0;
    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool relative_ = false;
    bool additive_ = false;
    bool alwaysLayered_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool silent_ = false;
    bool sequenced_ = false;
    // Made when a first action is set; most tweens have none or one.
    std::unique_ptr<std::array<Action, 4>> actions_;
    Log* log_ = nullptr;
};

} // namespace engine
