#pragma once

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

#include <memory>
#include <random>
#include <vector>

namespace engine {

// Runs every tween of a world, once per frame after the components' frame
// steps and the routines: scaled tweens by the frame's game time, unscaled
// ones by its real time, in the order they were made, layered (additive)
// tweens after the others. Tweens may be made, completed and killed from
// anywhere, tween actions included.
class TweenManager : public Subsystem {
public:
    // The manager of `world`, made on first use.
    static TweenManager& of(World& world) { return world.subsystem<TweenManager>(); }
    // The manager of the world `object` lives in; null for a template or a
    // removed object, which have no world to animate them.
    static TweenManager* forObject(const Object& object);
    static TweenManager* forObject(const Component& component) { return forObject(component.object()); }

    // Takes a new tween, whose complaints go to the world's log from now on.
    // It is first advanced in this frame's tween step, or in the next
    // frame's when a tween action makes it during the step.
    Tween add(std::shared_ptr<TweenCore> core);

    // Every running tween of the target (sequenced ones excepted, they belong
    // to their sequence), in the order they were made. Both return how many
    // tweens they ended.
    int completeAll(const void* targetKey, bool withActions = true);
    int killAll(const void* targetKey, bool completeFirst = false);
    bool isTweening(const void* targetKey) const;
    std::size_t activeCount() const;

    // The global switch: tweens made from now on ignore the time scale.
    void setDefaultUnscaled(bool unscaled) { defaultUnscaled_ = unscaled; }

    // The random source of shakes; a fixed seed keeps runs repeatable.
    std::mt19937& random() { return random_; }

    void afterUpdate(World& world) override;

private:
    template <class F> int forTarget(const void* targetKey, F&& end);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // The layered tweens stepped in the last frame, lifted first in the next.
    std::vector<std::shared_ptr<TweenCore>> layered_;
    bool defaultUnscaled_ = false;
    std::mt19937 random_{20240611u};
};

// Per-target control of the tweens of a scene object or a component, in the
// world it lives in.
template <class T> int completeTweens(const T& target, bool withActions = true) {
    auto* manager = TweenManager::forObject(target);
    return manager ? manager->completeAll(TweenTarget::keyOf(target), withActions) : 0;
}

template <class T> int killTweens(const T& target, bool completeFirst = false) {
    auto* manager = TweenManager::forObject(target);
    return manager ? manager->killAll(TweenTarget::keyOf(target), completeFirst) : 0;
}

template <class T> bool isTweening(const T& target) {
    auto* manager = TweenManager::forObject(target);
    return manager && manager->isTweening(TweenTarget::keyOf(target));
}

} // namespace engine
