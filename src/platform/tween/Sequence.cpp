/*
 * Plays tweens and callbacks laid out on one timeline as a single tween. The handle's builder
 * methods reach the core through build and place items in a list sorted by start time, stretching
 * the duration as needed. During play TweenCore sets the loop time and calls apply, which brings
 * the items already due to that time minus their own start. When the loop time falls back, the
 * items are rewound first, ready for another pass.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <vector>

namespace engine {

// The timeline of a sequence: its tweens and callbacks sorted by start time,
// each driven to the sequence's time minus its own start.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(TweenTarget{}, 0) {}

    void insert(double at, const Tween& tween) {
        auto core = tween.core();
        if (!core || core->ended() || core->started() || core->sequenced()) {
            warn("sequence: only a tween that has not started can join a sequence");
            return;
        }
        // totalDuration counts an endless tween as one loop, so looping on would overrun the room
        // the timeline gives it.
        if (core->loops() < 0) {
            warn("sequence: an endless tween plays one loop in a sequence");
            core->setLoops(1, LoopType::Restart);
        }
        // Keeps the tween out of a second sequence and lets rewind revive it after it has ended.
        core->setSequenced();
        place(Item{core, {}, at, false});
        // Only tweens move last_: a join after an appended pause or callback still lines up with
        // the last tween, not with the pause.
        last_ = at;
    }

    void insertCallback(double at, Action action) { place(Item{nullptr, std::move(action), at, false}); }

    double end() const { return end_; }
    double lastStart() const { return last_; }

    // Completing without actions still drives the items to their ends, so their own actions must
    // be muted too.
    void silence() override {
        TweenCore::silence();
        for (auto& item : items_) {
            if (item.tween) {
                item.tween->silence();
            }
        }
    }

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        Action callback;
        double at;
        bool fired;
    };

    // apply goes by loopTime and ignores the eased value, so easing would do nothing, and time
    // running backward would be taken for a new loop at each step.
    Abilities abilities() const override { return {.yoyo = false, .ease = false}; }

    void place(Item item) {
        // Delay and loops count: a tween placed at 1 with a 0.5 s delay and two loops of 1 s ends
        // at 3.5.
        end_ = std::max(end_, item.at + (item.tween ? item.tween->totalDuration() : 0.0));
        setDuration(end_);
        // upper_bound puts an item behind those with the same start, so ties run in the order they
        // were placed.
        auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                                   [](double t, const Item& i) { return t < i.at; });
        items_.insert(at, std::move(item));
    }

    void capture() override {}

    void apply(float) override {
        const double time = loopTime();
        // Time falls back on a new loop or a rewind; the slack keeps rounding noise from passing
        // for one.
        if (time + kSlack < time_) {
            rewindItems();
        }
        time_ = time;
        // By index and re-read after each call: a callback may build more.
        for (std::size_t i = 0; i < items_.size() && items_[i].at <= time + kSlack; ++i) {
            if (!items_[i].tween) {
                if (!items_[i].fired) {
                    // Marked before the call, because the callback may insert items and leave
                    // another one at index i.
                    items_[i].fired = true;
                    run(items_[i].callback);
                }
                continue;
            }
            TweenCore& tween = *items_[i].tween;
            const double at = items_[i].at;
            // An ended tween is left alone, so it doesn't overwrite what a later tween does to the
            // same property.
            if (tween.ended()) {
                continue;
            }
            if (tween.target().alive()) {
                tween.advanceTo(time - at);
            } else {
                tween.drop();
            }
        }
    }

    // Back to the start for the next loop: the latest placed first, so the
    // earliest tween of a shared property has the last word.
    void rewindItems() {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->tween) {
                // Clears the started state as well, so each tween captures its start value afresh
                // in the next loop.
                it->tween->rewind();
            }
            it->fired = false;
        }
    }

    std::vector<Item> items_;
    double end_ = 0;
    double last_ = 0;
    double time_ = 0;
};

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(std::weak_ptr<TweenCore>(core)) {
}

Sequence Sequence::create(World& world) {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::of(world).add(core);
    return Sequence(core);
}

// The unchecked cast relies on a Sequence being either empty or built around a SequenceCore.
// Without a core the change is skipped and the call still chains.
template <class F> Sequence& Sequence::build(F&& change) {
    if (auto core = std::static_pointer_cast<SequenceCore>(this->core())) {
        change(*core);
    }
    return *this;
}

Sequence& Sequence::append(const Tween& tween) {
    return build([&](SequenceCore& s) { s.insert(s.end(), tween); });
}

Sequence& Sequence::join(const Tween& tween) {
    return build([&](SequenceCore& s) { s.insert(s.lastStart(), tween); });
}

Sequence& Sequence::insert(float seconds, const Tween& tween) {
    return build([&](SequenceCore& s) { s.insert(seconds, tween); });
}

Sequence& Sequence::appendInterval(float seconds) {
    // A pause is an item with an empty callback, there only to push the end out: with the end at
    // 2, a pause of 0.5 makes the next append start at 2.5. Negative pauses count as 0.
    return build([&](SequenceCore& s) { s.insertCallback(s.end() + std::max(seconds, 0.0f), {}); });
}

Sequence& Sequence::appendCallback(Action action) {
    return build([&](SequenceCore& s) { s.insertCallback(s.end(), std::move(action)); });
}

Sequence& Sequence::insertCallback(float seconds, Action action) {
    return build([&](SequenceCore& s) { s.insertCallback(seconds, std::move(action)); });
}

float Sequence::length() const {
    auto core = this->core();
    return core ? static_cast<float>(core->duration()) : 0.0f;
}

} // namespace engine
