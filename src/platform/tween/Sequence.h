#pragma once

#include "platform/tween/Tween.h"

namespace engine {

class SequenceCore;
class World;

// Tweens and actions laid out on one timeline and played as one tween. A
// tween joins a sequence before it starts and from then on belongs to it:
// the sequence alone plays, completes or kills it. Build a sequence before
// it starts playing; it takes loops (restarting) but no easing or yoyo.
class Sequence : public Tween {
public:
    Sequence() = default;

    // A new empty sequence run by `world`.
    static Sequence create(World& world);

    // After everything placed so far.
    Sequence& append(const Tween& tween);
    // Together with the last tween placed.
    Sequence& join(const Tween& tween);
    // At `seconds` from the sequence's start.
    Sequence& insert(float seconds, const Tween& tween);
    // A pause after everything placed so far.
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(Action action);
    Sequence& insertCallback(float seconds, Action action);

    // Length of one pass over everything placed.
    float length() const;

private:
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);
    template <class F> Sequence& build(F&& change);
};

} // namespace engine
