#include "platform/tween/TweenManager.h"

#include "platform/services/Services.h"

#include <algorithm>

namespace engine {

TweenManager* TweenManager::forObject(const Object& object) {
    return object.world() ? &of(*object.world()) : nullptr;
}

Tween TweenManager::add(std::shared_ptr<TweenCore> core) {
    core->setLog(&world().services().log);
    core->setUnscaled(defaultUnscaled_);
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

namespace {

// A tween the manager runs (not one of a sequence) that has not ended.
bool live(const TweenCore& tween) {
    return !tween.ended() && !tween.sequenced() && tween.target().alive();
}

bool runnable(const TweenCore& tween) {
    return !tween.ended() && !tween.sequenced() && !tween.paused();
}

} // namespace

template <class F> int TweenManager::forTarget(const void* targetKey, F&& end) {
    if (!targetKey) {
        return 0;
    }
    int ended = 0;
    // By index: the actions run here may add tweens, which are left alone.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& tween = *tweens_[i];
        if (live(tween) && tween.target().key() == targetKey) {
            end(tween);
            ++ended;
        }
    }
    return ended;
}

int TweenManager::completeAll(const void* targetKey, bool withActions) {
    return forTarget(targetKey, [withActions](TweenCore& tween) { tween.complete(withActions); });
}

int TweenManager::killAll(const void* targetKey, bool completeFirst) {
    return forTarget(targetKey, [completeFirst](TweenCore& tween) { tween.kill(completeFirst); });
}

bool TweenManager::isTweening(const void* targetKey) const {
    return targetKey && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
               return live(*tween) && tween->target().key() == targetKey;
           });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return live(*tween); }));
}

void TweenManager::afterUpdate(World& world) {
    const double scaled = world.time().deltaTime;
    const double unscaled = world.time().unscaledDeltaTime;
    auto step = [&](TweenCore& tween) { tween.advance(tween.unscaled() ? unscaled : scaled); };

    auto lifted = std::move(layered_);
    layered_.clear();
    for (auto& tween : lifted) {
        if (runnable(*tween) && tween->target().alive()) {
            tween->lift();
        }
    }
    // Tweens added during the loop (by actions) wait for the next frame. The
    // loop only marks tweens as ended, so every core stays alive through it
    // even when the list grows and moves.
    const std::size_t count = tweens_.size();
    std::size_t finished = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (runnable(*tween)) {
            if (!tween->target().alive()) {
                tween->drop();
            } else if (tween->layered()) {
                layered_.push_back(tweens_[i]);
            } else {
                step(*tween);
            }
        }
        finished += tween->ended() || tween->sequenced();
    }
    for (auto& tween : layered_) {
        if (runnable(*tween)) {
            step(*tween);
        }
    }
    for (auto& tween : lifted) {
        tween->settle();
    }
    if (finished > 0) {
        std::erase_if(tweens_, [](const auto& tween) { return tween->ended() || tween->sequenced(); });
    }
}

} // namespace engine
